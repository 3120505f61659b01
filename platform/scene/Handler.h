#pragma once

#include <functional>

#include "platform/scene/FieldCodec.h"

/// A method of a component bound by a template, such as a button's click handler. Written as
/// {"target": {"ref": "path/in/template"}, "component": "Cs_StartSpinUI", "method":
/// "FUN_BTN_SPIN"}; a component type or method that is not registered is an error when the template
/// loads.
class Handler {
public:
    Handler() = default;
    explicit Handler(std::function<void()> call) : m_call(std::move(call)) {}

    explicit operator bool() const { return static_cast<bool>(m_call); }
    void operator()() const {
        if (m_call) m_call();
    }

private:
    std::function<void()> m_call;
};

template <>
struct FieldCodec<Handler> {
    static void Read(const FieldReader& r, Handler& out);
};
