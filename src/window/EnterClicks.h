#pragma once

class QAbstractButton;

// Enter (either key) on a focused button or check box clicks it, as Space does; a held Enter
// clicks once.
void clickOnEnter(QAbstractButton *button);
