#pragma once

// Qt's own texts (the answer boxes' context menu, standard dialogs) in Traditional Chinese, from
// Qt's translations where they are installed; where they are not, Qt's English stays.
void loadQtTranslations();
