#pragma once
// A window's control found by the name its form or constructor gives it.

#include <QObject>
#include <QString>
#include <cstdio>
#include <cstdlib>

namespace vorlent::testing {

// Aborts when `window` has no such control: the tests cannot go on without it.
template <typename Control>
Control* FindControl(const QObject& window, const char* name) {
    auto* control = window.findChild<Control*>(QString::fromLatin1(name));
    if (control == nullptr) {
        std::fprintf(stderr, "the window %s has no control named %s\n", window.metaObject()->className(),
                     name);
        std::abort();
    }
    return control;
}

}  // namespace vorlent::testing
