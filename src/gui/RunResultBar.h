#pragma once

#include <QStringList>
#include <QWidget>

class QPushButton;

namespace quillmere {

// The row shown once a run has ended with pages cleaned or counted: a button
// that opens the folder of the results with the desktop's opener, and one
// that lists the pages the run changed. Hidden while idle or running.
class RunResultBar : public QWidget {
  Q_OBJECT

 public:
  explicit RunResultBar(QWidget* parent = nullptr);

  // folder: where the results are (none after a dry run, whose destination
  // may not exist); pages: those changed, in the run's order.
  void showResult(const QString& folder, const QStringList& pages, bool dryRun);
  void clearResult();
  const QStringList& changedPages() const { return m_pages; }
  QString resultFolder() const { return m_folder; }

  void applyLanguage();

 private:
  void openFolder();
  void showPages();

  QPushButton* m_openButton;
  QPushButton* m_pagesButton;
  QString m_folder;
  QStringList m_pages;
  bool m_dryRun = false;
};

}  // namespace quillmere
