// The game's flying texts: each text rises from where it was placed and goes after a while. The
// least the running game feeds; the hint layer's texts and styles join it with the overlays.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <list>

#include "farm/rules/game_views.h"
#include "kestrel/gui/controls/control.h"

namespace sun_vale {

class FlyingTextControl : public quill::kestrel::Control, public FlyingTextSink {
public:
    static constexpr float kLifeSeconds = 1.5f;
    static constexpr float kRiseSpeed = 40.0f;  // pixels per second

    void add_text(const boost::shared_ptr<quill::kestrel::StringSpot>& text) override;
    std::size_t text_count() const { return texts_.size(); }

    void on_update(float seconds) override;
    void on_draw(Brio::Graphics& g) override;

private:
    struct Flying {
        boost::shared_ptr<quill::kestrel::StringSpot> text;
        float age = 0.0f;
        float start_y = 0.0f;
    };
    std::list<Flying> texts_;
};

}  // namespace sun_vale
