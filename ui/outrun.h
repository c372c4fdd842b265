#pragma once
// The output window: shows the report file of the last run as plain text. The
// settings windows prepare it before a run and fill it after.

#include <QWidget>

class QPlainTextEdit;

class TOutForm : public QWidget {
  Q_OBJECT

 public:
  explicit TOutForm(QWidget* parent = nullptr);

  // Before a run, with the path the save dialog returned: writes the view's
  // text to the file (created or replaced), then captions the window
  // "Fugax - " and the file name part. Throws "Unable to create file "…"".
  void BeforeRun(const QString& path);

  // After a run: shows the window and replaces the view's text with the
  // report file named in RunSettings. Throws "Unable to open file "…"".
  void AfterRun();

 private:
  QPlainTextEdit* Memo1;
};

// The text after the last slash or backslash of a path; the whole path when
// it holds neither.
QString FileNamePart(const QString& path);
