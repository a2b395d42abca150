// A designer's property that is a button: the property window's selection runs the handler.
#pragma once

#include <functional>
#include <string>

#include "quill/properties/property_value_selecter.h"

namespace sun_vale {

class ButtonClickValueSelecter : public quill::properties::CustomPropertyValueSelecter {
public:
    explicit ButtonClickValueSelecter(std::function<void()> handler = nullptr) : handler_(std::move(handler)) {}

    void set_click_handler(std::function<void()> handler) { handler_ = std::move(handler); }
    // Runs the handler when one is set.
    void on_click() {
        if (handler_) handler_();
    }

    // The property window begins a selection with a click: the handler runs, no value comes back.
    void begin_select(const std::string& /*current*/) override { on_click(); }
    void end_select() override {}
    bool has_result() override { return false; }
    std::string result() override { return std::string(); }
    bool cancelled() override { return true; }

private:
    std::function<void()> handler_;
};

}  // namespace sun_vale
