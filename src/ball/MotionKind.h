#pragma once

// The motion-kind code of a movement record. Codes 0 to 4 are defined kinds
// that this game gives no meaning; every record carries 5, "none".
class MotionKind {
public:
    static constexpr int kNone = 5;

    MotionKind() : m_code(kNone) {}

    int getCode() const { return m_code; }

private:
    int m_code;
};
