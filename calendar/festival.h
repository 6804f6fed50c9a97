#pragma once

#include <QString>
#include <ctime>

// Removes the festival cache file, so that the next lookup extracts the day's text afresh.
void clearFestivalCache(const QString& cachePath);
