#pragma once

#include <QString>
#include <QStringList>

// A player as the clock starts it: the program and its arguments, with no shell between.
struct PlayerRun {
    QString program;
    QStringList arguments;

    bool operator==(const PlayerRun& other) const {
        return program == other.program && arguments == other.arguments;
    }
};
