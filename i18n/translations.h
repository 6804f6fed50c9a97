#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// A table is a few kilobytes. Only its first kTranslationFileLimit bytes are read, so that a
// table that is huge or never ends (a pipe, a device) cannot fill the memory; a line cut off
// there is dropped. Lines longer than kTranslationLineLimit characters are skipped.
inline constexpr qint64 kTranslationFileLimit = 1 << 20;
inline constexpr qsizetype kTranslationLineLimit = 4096;

// The process-wide table of words, colours and heading formats, read from "clock.i18n".
// Each line "key = value" is one entry: the character before "=" and the one after it are
// the separating blanks and are dropped; nothing else is trimmed. Lines that begin with "#",
// have no "=" or begin with "=" are skipped; a later line replaces an earlier one. A table
// that is not the user's own (isTrustedFile) is not read, as if it were missing. Each cap hit
// and each table refused gives one log line.
void loadTranslations(const QByteArray& fileName);

// The value the table holds for key, or the key itself. Never fails.
QString lookupTranslation(const QString& key);

// Drops every value; the keys stay until the process ends. Called after the event loop.
void freeTranslations();

// Splits one line of the file; returns false for comments and malformed lines.
bool parseTranslationLine(const QString& line, QString* key, QString* value);
