// The designer picks one or several scene objects of the running scene with the mouse: the
// object under the cursor grows a little and comes to the front, a click picks it.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>
#include <boost/smart_ptr/weak_ptr.hpp>

#include <list>
#include <memory>
#include <string>

#include "adventure/tools/adventure_value_selecters.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/gui/controls/events.h"
#include "quill/insertion_ordered.h"
#include "quill/properties/property_value_selecter.h"

namespace Brio {
class SysFont;
}

namespace quill::wander_trail {

class MaterialSceneObject;
class WanderTrailScene;

class SelectMaterialObjectPropertyValueSelecter : public properties::CustomPropertyValueSelecter {
public:
    // The full-window control of one choice.
    class ObjectSelecterControl : public kestrel::Control {
    public:
        using ObjectPtr = boost::shared_ptr<MaterialSceneObject>;
        // The chosen objects, each once, in the order they were chosen (those the value names
        // first, in its order), so a choice left alone gives back the text it started from.
        using Chosen = InsertionOrderedSet<ObjectPtr>;

        // The scene's material objects front to back; the value's names the scene knows are
        // chosen already.
        ObjectSelecterControl(const WanderTrailScene& scene, const std::string& value, bool multiple);
        // Gives the hovered object its own look back.
        ~ObjectSelecterControl() override;

        kestrel::VotingResult consumes_event(const kestrel::events::Event& event) override;
        kestrel::HandlingResult on_event(const kestrel::events::Event& event) override;
        void on_draw(Brio::Graphics& g) override;

        // The chosen objects' names joined by "; ".
        std::string value() const;
        bool finished() const { return finished_; }
        bool accepted() const { return accepted_; }
        ObjectPtr hovered() const { return hovered_.lock(); }
        const Chosen& chosen() const { return chosen_; }
        const std::list<ObjectPtr>& candidates() const { return candidates_; }

    private:
        void hover(const kestrel::Control::Point& at);
        void restore_hovered();

        bool finished_ = false;
        bool accepted_ = false;
        bool multiple_;
        std::list<ObjectPtr> candidates_;
        Chosen chosen_;
        boost::weak_ptr<MaterialSceneObject> hovered_;
        std::unique_ptr<Brio::SysFont> font_;
    };

    explicit SelectMaterialObjectPropertyValueSelecter(bool multiple, CurrentSceneSource scene = CurrentSceneSource());
    ~SelectMaterialObjectPropertyValueSelecter() override;

    // Nothing without a current scene; else the control over the window takes the input and the
    // standard cursor shows.
    void begin_select(const std::string& current) override;
    void end_select() override;
    bool has_result() override;
    std::string result() override;
    // Gives the keyboard back to the game window first.
    bool cancelled() override;

    bool multiple() const { return multiple_; }
    ObjectSelecterControl* control() const { return control_.get(); }

private:
    bool multiple_;
    std::shared_ptr<ObjectSelecterControl> control_;
    bool saved_custom_cursors_ = true;
    CurrentSceneSource source_;
};

std::shared_ptr<SelectMaterialObjectPropertyValueSelecter> make_select_material_object_selecter(bool multiple);

}  // namespace quill::wander_trail
