#pragma once
// The application object of fugax: Qt's widget application. The windows'
// handlers show their own errors (guarded_handler.h); an error that escapes
// an event handler all the same is caught in the event dispatch and shown in
// the same error dialog.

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

// Shows the error dialog for the exception being handled: its message, or
// "An unknown error occurred" for one that is not a standard exception. Call
// only inside a catch block.
void ShowCurrentError() noexcept;
