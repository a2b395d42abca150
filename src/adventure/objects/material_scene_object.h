// A renderable scene object the player points at and clicks: its cursor, the contour that fades
// in while it is hovered, click, hover and leave action lists per state, an optional input mask
// that replaces the picture for hit tests, and the settings of its blink.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "adventure/objects/renderable_scene_object.h"
#include "game_base/logic/action.h"

namespace Brio {
class Image;
}

namespace quill::kestrel_game::logic {
class ActionId;
}

namespace quill::wander_trail {

class AlphaFaderImageRenderable;

class MaterialSceneObject : public RenderableSceneObject {
public:
    using Actions = std::vector<kestrel_game::logic::Action>;
    using HolderPtr = std::shared_ptr<kestrel::KestrelPropertyHolder>;
    using ImagePtr = boost::shared_ptr<Brio::Image>;

    // The three action lists of one state and the holders that keep them following the
    // document; the holders live while the object is attached.
    struct StateData {
        Actions actions;
        HolderPtr actions_holder;
        Actions on_over_actions;
        HolderPtr on_over_holder;
        Actions on_leave_actions;
        HolderPtr on_leave_holder;
    };

    // What the scene's blinks object draws on the object: the animation "blinks/" + type at the
    // object's position plus offset, spread over area_dim.
    struct BlinkDataProp {
        std::string blink_type;
        Point offset;
        Dimensions area_dim;
    };

    struct BlinkData {
        std::shared_ptr<BlinkDataProp> prop;
        HolderPtr blink_holder;
    };

    MaterialSceneObject();
    MaterialSceneObject(const std::string& name, std::int32_t deep_level);
    ~MaterialSceneObject() override;

    // Version 3; versions 0 to 3 read (version 0 kept the cursor as a number, which is dropped).
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    void on_game_attached() override;
    void on_game_detached() override;
    void load_properties() override;
    std::shared_ptr<RenderableSceneObjectPropHolder> create_property_holder() override;

    // The input handler's calls.
    virtual void on_mouse_enter();
    virtual void on_mouse_leave();
    // Sends "click_material_object" with the scene's handle of this object.
    virtual void on_click(const Point& point);
    virtual void on_release(const Point& /*point*/) {}
    virtual std::string cursor() const { return cursor_name_; }
    // The input mask's pixel when there is a mask, else the renderable's own test.
    virtual bool hit_test(const Point& point) const;
    virtual std::string default_cursor() const { return "normal"; }

    // The name stays through attaches and saves; the "cursor" property is no longer read.
    void set_cursor(const std::string& name);
    bool cursor_set() const { return cursor_set_; }
    bool hovered() const { return hovered_; }
    const std::string& contour_name() const { return contour_name_; }
    const boost::shared_ptr<AlphaFaderImageRenderable>& contour_renderable() const { return contour_renderable_; }

    void start_blink();
    void stop_blink();
    // Null while the object does not blink.
    const BlinkDataProp* blink_data() const { return blink_ && blink_->prop ? blink_->prop.get() : nullptr; }
    bool blink_started() const { return blink_started_; }
    bool blink_stopped() const { return blink_stopped_; }

    const ImagePtr& input_mask() const { return input_mask_; }
    const Point& input_offset() const { return input_offset_; }

    // The lists of the current state, made on first use while the object is in a scene; null
    // outside one.
    std::shared_ptr<StateData> state_data();
    // The same, or one shared empty record.
    const StateData& current_state_data();
    const std::map<std::string, std::shared_ptr<StateData>>& states() const { return states_; }

protected:
    // Runs the current state's leave list when it is not empty.
    void run_on_leave_actions();
    // Sends the message with the scene's handle of this object (empty when the scene's list
    // lacks it), through the dispatcher of the scene's game; nothing outside a running game.
    void send_object_message(const kestrel_game::logic::ActionId& id);
    // The holder of a list node, read at once and on every edit into the list.
    HolderPtr bind_actions(const std::string& path, const std::weak_ptr<StateData>& data, Actions StateData::*list);

private:
    void bind_state_data(const std::string& state, const std::shared_ptr<StateData>& data);
    void load_input_mask();
    void remove_contour();
    void add_contour(const boost::shared_ptr<AlphaFaderImageRenderable>& contour);

    std::string cursor_name_ = "normal";
    std::map<std::string, std::shared_ptr<StateData>> states_;
    bool cursor_set_ = false;
    bool hovered_ = false;
    ImagePtr input_mask_;
    Point input_offset_;
    std::shared_ptr<BlinkData> blink_;
    bool blink_stopped_ = false;
    bool blink_started_ = false;
    std::string contour_name_;
    boost::shared_ptr<AlphaFaderImageRenderable> contour_renderable_;
};

// The picture an object shows as an image: the image of a plain picture, else the renderable
// drawn into one; empty without a renderable or for the stand-in of a missing resource.
boost::shared_ptr<Brio::Image> object_picture_image(const RenderableSceneObject& object);

// Whether the two objects' shapes (the input mask when there is one, else the picture) share a
// point of alpha at least 1, sampled every 8 pixels; false when either has no shape.
bool objects_overlap(const RenderableSceneObject& a, const RenderableSceneObject& b);
// The same test of an image placed with its top-left corner at the position against the object's
// shape; false when the object has none.
bool item_overlaps_object(Brio::Image& image, const math::Point2<int>& position, const RenderableSceneObject& object);

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::MaterialSceneObject, "class quill::wander_trail::MaterialSceneObject")
