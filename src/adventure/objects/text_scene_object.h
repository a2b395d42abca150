// A material object whose picture is a language text in mark-up, laid out inside the object's
// rectangle with the language's font and colour, and images from the scene's resources.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>
#include <boost/smart_ptr/weak_ptr.hpp>

#include "adventure/objects/material_scene_object.h"
#include "kestrel/gui/text/text_markup.h"

namespace Brio {
class Font;
}

namespace quill::wander_trail {

class TextSceneObjectRenderable;

class TextSceneObject : public MaterialSceneObject {
public:
    TextSceneObject();
    TextSceneObject(const std::string& name, std::int32_t deep_level);
    ~TextSceneObject() override;

    // A 4-byte version 0, then the material record; the text comes from the documents.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    // Then lays the text out again when a setting changed since the last update.
    void on_update(float seconds) override;
    void on_game_detached() override;
    // Loaders, the "/text" settings of the scene and language documents, the first layout.
    void load_properties() override;
    RenderablePtr create_renderable(SceneResourcesObject* resources) override;

    // Draws the text anew into the renderable, when there is one.
    void relayout();

    kestrel::TextMarkup& markup() { return markup_; }
    int h_align() const { return h_align_; }
    int v_align() const { return v_align_; }
    bool layout_dirty() const { return layout_dirty_; }
    boost::shared_ptr<TextSceneObjectRenderable> text_renderable() const { return text_renderable_.lock(); }

private:
    void set_h_align_word(const std::string& word);
    void set_v_align_word(const std::string& word);

    kestrel::TextMarkup markup_;
    int h_align_ = 0;
    int v_align_ = 0;
    boost::weak_ptr<TextSceneObjectRenderable> text_renderable_;
    HolderPtr text_holder_;
    HolderPtr lang_text_holder_;
    bool layout_dirty_ = false;
    // The markup holds the font by plain pointer.
    boost::shared_ptr<Brio::Font> font_;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::TextSceneObject, "class quill::wander_trail::TextSceneObject")
