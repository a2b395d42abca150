// The find-by-name panel: the names of the task's listed items side by side, centred, each slot
// gliding to its place when the list changes (new names enter from the right edge). A name under
// the cursor takes the active colour; a left press asks for a hint on the item; a right press
// with the cheat switch on takes it at once. The hidden-object layer derives its own panel and
// slot and changes only the virtual hooks. It lives beside the task that makes it, since the
// model folders may not include the interface.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>
#include <boost/smart_ptr/weak_ptr.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/color.h"
#include "kestrel/gui/controls/control.h"
#include "quill/math/point2.h"

namespace Brio {
class Font;
class Graphics;
class Image;
}  // namespace Brio

namespace quill::kestrel {
class KestrelPropertyHolder;
}

namespace quill::wander_trail {

class ItemByNameSceneObject;
class NecessaryObjectsByNameSceneObject;

// One listed item's name, rendered once into an image until its font, colour or title change.
class NecessaryObjectByNameSlot {
public:
    using ObjectPtr = boost::shared_ptr<ItemByNameSceneObject>;
    using Point = math::Point2<int>;
    using Size = math::Dimensions2<int>;
    using Completion = std::function<void()>;

    explicit NecessaryObjectByNameSlot(const ObjectPtr& object);
    // A slot without an object (derived slots).
    NecessaryObjectByNameSlot(const std::string& task_context, const std::string& name, const std::u16string& title);
    virtual ~NecessaryObjectByNameSlot();

    // The name fitted to the slot's width, centred in its height.
    virtual void draw(Brio::Graphics& g);
    virtual void update(float /*seconds*/) {}
    // The slot's taken effect; the base calls the completion at once.
    virtual void play_taken(const Completion& completion) {
        if (completion) completion();
    }
    // The title in the font and colour on a transparent image; empty without font or title.
    virtual boost::shared_ptr<Brio::Image> on_create_image();

    // Takes the title anew while the object lives in a scene, then makes the image.
    void refresh_image();
    void invalidate_image() { name_image_.reset(); }
    // (0, 0) when no image can be made.
    Size image_size();
    void set_font(const boost::shared_ptr<Brio::Font>& font);
    void set_color(const Brio::Color& color);
    void set_alpha(float alpha);
    void set_position(const Point& position) { position_ = position; }
    void set_size(const Size& size) { size_ = size; }

    const std::string& task_context() const { return task_context_; }
    const std::string& name() const { return name_; }
    const std::u16string& title() const { return title_; }
    const Point& position() const { return position_; }
    const Size& size() const { return size_; }
    float alpha() const { return alpha_; }
    const boost::shared_ptr<Brio::Font>& font() const { return font_; }
    const Brio::Color& color() const { return color_; }
    const boost::shared_ptr<Brio::Image>& name_image() const { return name_image_; }
    boost::weak_ptr<ItemByNameSceneObject> weak_object() const { return object_; }

private:
    boost::weak_ptr<ItemByNameSceneObject> object_;
    std::string task_context_;
    std::string name_;
    std::u16string title_;
    Point position_;
    Size size_;
    float alpha_ = 1;
    boost::shared_ptr<Brio::Font> font_;
    Brio::Color color_ = Brio::Color(0, 0, 0, 255);
    boost::shared_ptr<Brio::Image> name_image_;
};

class NecessaryObjectsByNameControl : public kestrel::Control {
public:
    using SlotPtr = std::shared_ptr<NecessaryObjectByNameSlot>;
    using ObjectPtr = boost::shared_ptr<ItemByNameSceneObject>;
    using Point = math::Point2<int>;
    using Size = math::Dimensions2<int>;

    // Where a slot rests (panel coordinates) and the fraction of a pixel it has moved past its
    // integer position.
    struct SlotMotion {
        Point target;
        math::Point2<float> remainder;
    };

    // Laid out from "root/gui/necessary_objects_by_name" ("_wide" on a display that is not 4:3)
    // of the common document; reads its look there and in the language document, following
    // their edits.
    explicit NecessaryObjectsByNameControl(NecessaryObjectsByNameSceneObject* owner);
    NecessaryObjectsByNameControl(NecessaryObjectsByNameSceneObject* owner, const std::string& node);
    ~NecessaryObjectsByNameControl() override;

    // The slots' updates, then their glide.
    void update(float seconds);
    void mark_dirty() { dirty_ = true; }
    bool dirty() const { return dirty_; }
    std::size_t slot_count() const { return slots_.size(); }
    NecessaryObjectByNameSlot* slot(std::size_t index) const { return slots_[index].get(); }
    // -1 when no slot shows the object.
    int index_of(const ItemByNameSceneObject* object) const;
    SlotMotion& slot_motion(std::size_t index) { return motions_[index]; }
    const Size& slot_size(std::size_t index) const { return slots_[index]->size(); }
    const boost::shared_ptr<Brio::Font>& font() const { return font_; }
    const boost::shared_ptr<Brio::Font>& small_font() const { return small_font_; }
    // What the "font" and "small_font" settings apply; both mark the layout dirty.
    void set_font(const boost::shared_ptr<Brio::Font>& font);
    void set_small_font(const boost::shared_ptr<Brio::Font>& font);
    // What the "delimeter_image" setting applies: the mark drawn between two names.
    void set_delimiter(const boost::shared_ptr<Brio::Image>& image) { delimiter_ = image; }
    const Brio::Color& color() const { return color_; }
    const Brio::Color& active_color() const { return active_color_; }
    // The first live slot of that name drops its image; the layout is rebuilt either way.
    void on_title_changed(const std::string& name);
    // The first slot whose rectangle holds the point (panel coordinates).
    SlotPtr slot_at(const Point& point) const;
    const std::shared_ptr<kestrel::KestrelPropertyHolder>& property_holder() const { return holder_; }
    NecessaryObjectsByNameSceneObject* owner() const { return owner_; }
    const SlotPtr& hovered() const { return hovered_; }

    kestrel::VotingResult consumes_event(const kestrel::events::Event& event) override;
    kestrel::HandlingResult on_event(const kestrel::events::Event& event) override;
    void on_draw(Brio::Graphics& g) override;
    void on_resized() override;

    // Builds the slots for the owner's list now (the draw does it when dirty).
    void rebuild();

protected:
    virtual SlotPtr create_slot(const ObjectPtr& object);
    virtual void adjust_slot_size(NecessaryObjectByNameSlot& /*slot*/, Size& /*size*/) {}
    virtual void place_new_slot(NecessaryObjectByNameSlot& /*slot*/, Point& /*position*/) {}
    virtual void place_slot_target(NecessaryObjectByNameSlot& /*slot*/, SlotMotion& /*motion*/) {}
    // Sends "want_hint" with the item through its scene's dispatcher; true.
    virtual bool on_name_clicked(const ObjectPtr& object);

private:
    void move_slots(float seconds);
    void take_at_once(const Point& point, bool all);
    void set_color(const Brio::Color& color);

    NecessaryObjectsByNameSceneObject* owner_;
    boost::shared_ptr<Brio::Image> background_;
    std::vector<SlotPtr> slots_;
    boost::shared_ptr<Brio::Font> font_;
    boost::shared_ptr<Brio::Font> small_font_;
    Brio::Color color_ = Brio::Color(0, 0, 0, 255);
    Brio::Color active_color_ = Brio::Color(255, 255, 255, 255);
    boost::shared_ptr<Brio::Image> delimiter_;
    std::int32_t slot_distance_ = 0;
    SlotPtr hovered_;
    std::vector<SlotMotion> motions_;
    std::shared_ptr<kestrel::KestrelPropertyHolder> holder_;
    std::shared_ptr<kestrel::KestrelPropertyHolder> lang_holder_;
    bool dirty_ = false;
};

}  // namespace quill::wander_trail
