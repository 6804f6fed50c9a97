#pragma once

// Turns the wheel's angle reports into whole steps of one notch (120 eighths of a degree).
// A fine-grained wheel reports a notch in several small parts; they add up to one step, so a
// page moves once per notch however the wheel reports it. A turn the other way starts afresh.
class WheelSteps {
public:
    static constexpr int kNotch = 120;

    // The whole steps that this report completes: positive for the wheel turned down (toward
    // the user, the next day or month), negative for up. angleDelta is the report's vertical
    // angle, positive when turned up.
    int feed(int angleDelta);
    void reset() { m_rest = 0; }

private:
    int m_rest = 0; // eighths of a degree toward the next step, positive downward
};
