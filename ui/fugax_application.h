#pragma once
// The application object of fugax: Qt's widget application, with every error
// that escapes an event handler caught in the event dispatch and shown in the
// error dialog.

#include <QApplication>

class QString;

class FugaxApplication : public QApplication {
 public:
  FugaxApplication(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;
};

// The error dialog's text: the message, with a full stop added when it does
// not end in one, an empty line and the two instructions.
QString ErrorDialogText(const QString& message);

// Shows the error dialog modally, titled with the program's name. Returns
// when OK is pressed; Abort ends the process at once with exit status 0.
void ShowErrorDialog(const QString& message);
