#pragma once

#include <QDateTime>
#include <QWidget>
#include <functional>
#include <memory>

#include "progress/ViewRecords.h"
#include "records/RecordsTarget.h"
#include "records/RoomSettings.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;
class QPushButton;
class QSortFilterProxyModel;
class QStackedWidget;
class QTableView;

// The teacher's view: the class at a glance in the practice chosen above its table, one pupil's
// page, the class tasks (import a class list, rename, retire, export CSV, PDFs) and the room's
// settings. It is opened only through openTeacherView, behind the PIN.
namespace teacher {

class ClassModel;
class PupilPageView;

class TeacherView : public QWidget {
  Q_OBJECT
 public:
  using Clock = std::function<QDateTime()>;
  // Asks for a file: a title and a suggested name in, the chosen path (empty: cancelled) out.
  using FileChooser = std::function<QString(const QString &title, const QString &suggested)>;

  TeacherView(std::unique_ptr<ViewRecords> records, QWidget *parent = nullptr, Clock now = Clock());
  ~TeacherView() override;

  // The file dialogs; tests put their own choice here.
  void setFileChoosers(FileChooser open, FileChooser save);

  bool refresh();
  void openPupil(const QString &pupil);
  void showClass();
  bool importClassList(const QString &path);

  QTableView *classTable() const { return table_; }
  // The practice the class table shows ("練習", above it).
  QComboBox *practiceChoice() const { return practice_; }
  records::Practice shownPractice() const;
  // The room's practice and level ("不固定": none).
  QComboBox *roomPracticeChoice() const { return roomPractice_; }
  QComboBox *roomLevelChoice() const { return roomLevel_; }
  ClassModel *classModel() const { return model_; }
  PupilPageView *pupilPage() const { return pupil_; }
  bool showingPupil() const;
  ViewRecords &records() { return *records_; }
  // Today's round: the practice choice (its first entry is no round), its level and how many
  // questions.
  QComboBox *roundPracticeChoice() const { return roundPractice_; }
  QComboBox *roundLevelChoice() const { return roundLevel_; }
  QSpinBox *roundQuestionsChoice() const { return roundQuestions_; }

 private:
  void importClicked();
  void renameClicked();
  void retireClicked();
  void exportClicked();
  void classPdfClicked();
  void pupilPdfClicked();
  void roomSettingChanged();
  void roomPracticeChanged();
  void showRoomSettings(const RoomSettings &settings);
  void roundPracticeChanged();
  void showRoundChoice();
  QString selectedPupil() const;
  void warn(const QString &text);
  void inform(const QString &text);

  std::unique_ptr<ViewRecords> records_;
  Clock now_;
  FileChooser chooseOpen_;
  FileChooser chooseSave_;
  QStackedWidget *pages_ = nullptr;
  QTableView *table_ = nullptr;
  ClassModel *model_ = nullptr;
  QSortFilterProxyModel *sorted_ = nullptr;
  PupilPageView *pupil_ = nullptr;
  QLabel *status_ = nullptr;
  QCheckBox *handsLocked_ = nullptr;
  QCheckBox *levelByItself_ = nullptr;
  QComboBox *practice_ = nullptr;
  QComboBox *roomPractice_ = nullptr;
  QComboBox *roomLevel_ = nullptr;
  QComboBox *roundPractice_ = nullptr;
  QComboBox *roundLevel_ = nullptr;
  QSpinBox *roundQuestions_ = nullptr;
  std::optional<RoundSetting> round_;
};

// Opens the teacher's view over the practice window, as Ctrl+T does: opens the records of
// `target`, then the PIN prompt (nothing of the records is shown before the right PIN), then
// the view as a window of its own that deletes itself when closed. Returns the view, or
// nullptr when the prompt was cancelled or the records could not be opened (said in a message).
TeacherView *openTeacherView(QWidget *practiceWindow, const records::RecordsTarget &target);

}  // namespace teacher
