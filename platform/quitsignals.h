#pragma once

#include <initializer_list>

// Ends the application's event loop, as a quit command does, when one of the given signals
// arrives, so that a clock closed from its terminal or by the session leaves cleanly.
void quitOnSignals(std::initializer_list<int> signalNumbers);
