#pragma once

#include <initializer_list>

// Ends the application's event loop, as a quit command does, when one of the given signals
// arrives, so that a clock closed from its terminal or by the session leaves cleanly and saves.
// May be called before the application object exists, so that a signal during start-up is
// not lost: it is then kept and acted on once the event loop runs, after a second call made
// when the application exists. A signal ignored when the program started (nohup) stays ignored.
void quitOnSignals(std::initializer_list<int> signalNumbers);
