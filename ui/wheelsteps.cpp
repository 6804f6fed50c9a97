#include "ui/wheelsteps.h"

int WheelSteps::feed(int angleDelta) {
    const int down = -angleDelta;
    if ((down > 0 && m_rest < 0) || (down < 0 && m_rest > 0))
        m_rest = 0;
    m_rest += down;
    const int steps = m_rest / kNotch; // toward zero: the rest keeps the turn's sign
    m_rest -= steps * kNotch;
    return steps;
}
