// zorvi-reminders-preview: opens the reminders dialog alone, for pictures and for trying it
// out without a clock; never installed.
//
//   zorvi-reminders-preview LANG FILE YYYY-MM-DD [form]
//
// LANG is a table's tag (zh-CN, zh-TW, en), FILE the reminders file, the date the day the
// next dates are counted from; "form" opens the form of the first reminder as well. Prints
// "saved" when OK wrote the file.

#include "i18n/language.h"
#include "ui/remindersdialog.h"

#include <QApplication>
#include <QDate>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QDate today = args.size() > 3 ? QDate::fromString(args[3], Qt::ISODate) : QDate();
    if (args.size() < 4 || !today.isValid()) {
        std::fprintf(stderr, "usage: zorvi-reminders-preview LANG FILE YYYY-MM-DD [form]\n");
        return 2;
    }
    RemindersDialog dialog(languageOfTag(args[1]), args[2],
                           {today.year(), today.month(), today.day()});
    if (args.size() > 4 && args[4] == u"form")
        QTimer::singleShot(500, &dialog, &RemindersDialog::editReminder);
    dialog.exec();
    if (dialog.saved())
        std::puts("saved");
    return 0;
}
