#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// The settings file: one record of two NUL-terminated UTF-8 texts and twelve little-endian
// 32-bit integers, without header or checksum.
constexpr int kConfigRecordSize = 304;
constexpr int kConfigTextSize = 128;

struct ConfigRecord {
    QByteArray skin;     // base path of the skin, raw bytes without the NUL
    QByteArray soundDir; // folder of the chime sounds, raw bytes without the NUL
    qint32 size = 0;
    qint32 chime = 0;
    qint32 calMode = 0;
    qint32 sticky = 0;
    qint32 homeX = 0;
    qint32 homeY = 0;
    qint32 monthPage = 0;
    qint32 autoHide = 0;
    qint32 hideEdge = 0;
    qint32 savedTime = 0;
    qint32 plainMask = 0;
    qint32 volume = 0;

    bool operator==(const ConfigRecord& other) const;
    bool operator!=(const ConfigRecord& other) const { return !(*this == other); }
};

// Where each setting lies in the record and which member holds it, in the order of the file:
// the two texts, then the integers. Decoding, encoding and comparing all go by these tables, so
// a setting is described once.
template <typename Value> struct ConfigField {
    int offset;
    Value ConfigRecord::*member;
    const char* name;
};

inline constexpr ConfigField<QByteArray> kConfigTextFields[] = {
    {0, &ConfigRecord::skin, "skin"},
    {128, &ConfigRecord::soundDir, "soundDir"},
};

inline constexpr ConfigField<qint32> kConfigIntFields[] = {
    {256, &ConfigRecord::size, "size"},           {260, &ConfigRecord::chime, "chime"},
    {264, &ConfigRecord::calMode, "calMode"},     {268, &ConfigRecord::sticky, "sticky"},
    {272, &ConfigRecord::homeX, "homeX"},         {276, &ConfigRecord::homeY, "homeY"},
    {280, &ConfigRecord::monthPage, "monthPage"}, {284, &ConfigRecord::autoHide, "autoHide"},
    {288, &ConfigRecord::hideEdge, "hideEdge"},   {292, &ConfigRecord::savedTime, "savedTime"},
    {296, &ConfigRecord::plainMask, "plainMask"}, {300, &ConfigRecord::volume, "volume"},
};

// Calls visit(field) for every field of the record in the order of the file, texts first.
template <typename Visit> void forEachConfigField(Visit&& visit) {
    for (const ConfigField<QByteArray>& field : kConfigTextFields)
        visit(field);
    for (const ConfigField<qint32>& field : kConfigIntFields)
        visit(field);
}

// Reads whatever part of a record the bytes hold; the missing tail counts as zeros and bytes
// past the record are ignored. Each text runs to its first NUL, and never past its own field
// when it has none.
ConfigRecord decodeConfigRecord(const QByteArray& bytes);

// Always exactly kConfigRecordSize bytes. A text of kConfigTextSize bytes or more, or one with
// a NUL inside, is stored empty: a cut path would name some other file.
QByteArray encodeConfigRecord(const ConfigRecord& record);

// The UTF-8 bytes of the first candidate that fits a text field whole (at most 127 bytes and
// no NUL), or an empty array when none does. Paths are never cut: a shortened path names a
// file that does not exist, so callers offer a shorter way to say the same thing instead.
QByteArray fitConfigText(const QStringList& candidates);

// Replaces the file at path with bytes so that a crash, a kill or a full disk on the way leaves
// either the old content or the new one, never a mix. A symbolic link is followed and stays a
// link. On failure returns false and describes the cause in error.
bool writeWholeFile(const QString& path, const QByteArray& bytes, QString* error);
