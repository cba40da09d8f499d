#pragma once
// The error a call raised, for tests that expect a vb::Error:
//   EXPECT_EQ(errorOf([&] { rs.MoveFirst(); }), 3021);
#include "platform/vb/VbError.h"

#include <QString>
#include <functional>
#include <utility>

namespace testsupport {

// Runs f and returns the number of the vb::Error it raised (0 when none).
inline int errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const vb::Error& e) {
        return e.number();
    }
    return 0;
}

// Runs f and returns the description of the vb::Error it raised ("" when none).
inline QString errorText(const std::function<void()>& f) {
    try {
        f();
    } catch (const vb::Error& e) {
        return e.description();
    }
    return {};
}

// Runs f and returns the number and the description of the vb::Error it
// raised ({0, ""} when none), to compare both at once.
inline std::pair<int, QString> errorRaised(const std::function<void()>& f) {
    try {
        f();
    } catch (const vb::Error& e) {
        return {e.number(), e.description()};
    }
    return {0, {}};
}

} // namespace testsupport
