// Cutting scene pictures to the screen and gluing decoration pictures.
#include "adventure/tools/scene_picture_gluing.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "adventure/core/design_tools.h"
#include "adventure/core/scene_paths.h"
#include "adventure/core/scene_utilities.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/animation3d_scene_object_renderable.h"
#include "adventure/objects/darkness_scene_object.h"
#include "adventure/objects/material_scene_object.h"
#include "adventure/objects/renderable_scene_object.h"
#include "adventure/objects/renderable_scene_object_prop_holder.h"
#include "adventure/objects/scene_object_renderable.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "framework/host/image_host.h"
#include "game_base/effects/image_effects.h"
#include "kestrel/a3d/animation.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/kestrel_property_manager.h"
#include "kestrel/properties/property_managers.h"
#include "platform/os/file_system.h"
#include "quill/log/log_channel.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"
#include "quill/properties/property_manager.h"

namespace quill::wander_trail {

namespace {

using GluePoint = math::Point2<int>;
using GlueBox = math::Box2<int>;
using ImagePtr = boost::shared_ptr<Brio::Image>;

// Works on the scene's art files and properties in two ways: it cuts pictures and shadows to the
// screen, and it joins neighbouring still pictures into one. clip_scene_pictures does the first
// through clip_picture_to_screen. glue_scene_pictures does the second: it collects the names used
// in properties, reorders the drawing list with is_glueable and pictures_overlap, and gives each
// run of glueable objects to glue_run. Pictures are drawn in memory before their files are
// replaced or removed, and the files are backed up first. The screen is the host's size, or 1024
// by 768 without a host.
GlueBox glue_screen() {
    const Brio::ImageHost* host = Brio::ImageHost::GetProcessHost();
    return GlueBox(0, 0, host ? host->GetAppWidth() : 1024, host ? host->GetAppHeight() : 768);
}

std::string glue_point_text(int x, int y) { return kestrel::KestrelPropertyHolder::point_text(x, y); }

// Sets a property of the object's node, creating it when missing.
void set_glue_property(RenderableSceneObject& object, const char* key, const std::string& text) {
    const auto& holder = object.property_holder();
    if (!holder || !holder->node()) return;
    // Called for its effect: it creates a missing property with this text. set_value below then
    // replaces the value of one that was already there.
    holder->get_string(key, text);
    if (properties::Property* property = holder->node()->own_property(key)) property->set_value(text);
}

// Sets it only when the node has it.
void set_existing_glue_property(RenderableSceneObject& object, const char* key, const std::string& text) {
    const auto& holder = object.property_holder();
    if (!holder || !holder->node()) return;
    // Nothing is created here, so an object that keeps no such property stays without it.
    if (properties::Property* property = holder->node()->find_property(key)) property->set_value(text);
}

// An art file about to be replaced or removed is kept beside it, so a run can be undone by hand.
void keep_glue_backup(const std::string& file) {
    if (!platform::os::file_exists(file)) return;
    // A failed copy is logged and does not stop the caller, which goes on to replace or delete the
    // file. The copy of "tree.png" is "tree.png.bak".
    if (!platform::os::copy_file(file, file + ".bak", true))
        log_error().open() << "The picture tool could not keep a copy of " << file << '\n';
}

bool write_glue_picture(const std::string& file, Brio::Image& picture) {
    // The backup must come before the save, which puts the new picture under the same name.
    keep_glue_backup(file);
    if (kestrel_game::save_image_png(file, picture)) return true;
    log_error().open() << "The picture tool could not write " << file << '\n';
    return false;
}

void remove_glue_picture(const std::string& file) {
    if (!platform::os::file_exists(file)) return;
    keep_glue_backup(file);
    platform::os::delete_file(file);
}

// A new picture, every pixel transparent.
boost::shared_ptr<Brio::MemoryImage> new_glue_picture(int width, int height) {
    auto picture = boost::make_shared<Brio::MemoryImage>();
    picture->Create(width, height);
    return picture;
}

// The source laid over the target at the offset, pixel for pixel: an opaque pixel is copied, a
// clear one leaves the target, others blend over it. The engine's tinted blit darkens every
// channel by 1/256, which rewritten art files must not suffer; nor does this one shift by a pixel.
void draw_glue_picture(Brio::MemoryImage& target, Brio::Image& source, const GluePoint& offset) {
    auto* pixels = dynamic_cast<Brio::MemoryImage*>(&source);
    boost::shared_ptr<Brio::MemoryImage> copy;
    // The loop below needs raw pixels, so a picture of another kind is first drawn into a memory
    // image. copy is declared outside this block to keep those pixels alive until the end.
    if (!pixels) {
        copy = new_glue_picture(source.GetWidth(), source.GetHeight());
        Brio::Graphics g(copy.get());
        g.SetColorizeImages(false);
        g.DrawImage(&source, 0, 0);
        pixels = copy.get();
    }
    const int width = source.GetWidth();
    const int height = source.GetHeight();
    const int target_width = target.GetWidth();
    const int target_height = target.GetHeight();
    const std::uint32_t* from = pixels->GetBits();
    std::uint32_t* to = target.GetBits();
    if (!from || !to) return;
    // The loops are limited to the part that lies on the target, so callers may pass negative
    // offsets or sources that stick out. A source 20 wide at offset -5 on a target 10 wide fills
    // columns 0 to 9 from source columns 5 to 14. With no common part the loops do not run.
    const int x0 = std::max(0, offset.x), x1 = std::min(target_width, offset.x + width);
    const int y0 = std::max(0, offset.y), y1 = std::min(target_height, offset.y + height);
    for (int y = y0; y < y1; ++y) {
        const std::uint32_t* row = from + static_cast<std::size_t>(y - offset.y) * width;
        std::uint32_t* out = to + static_cast<std::size_t>(y) * target_width;
        for (int x = x0; x < x1; ++x) {
            const std::uint32_t s = row[x - offset.x];
            const std::uint32_t sa = s >> 24;
            if (sa == 255) {
                out[x] = s;
            } else if (sa != 0) {
                const std::uint32_t d = out[x];
                // Colours are not premultiplied: each side is weighted by its alpha and the sum
                // divided by the resulting alpha, which cannot be zero because sa is not. A
                // channel of 200 at alpha 128 over an opaque 100 gives 150. Over a clear pixel da
                // is 0 and the source colour stays.
                const float fa = sa / 255.0f;
                const float da = (d >> 24) / 255.0f * (1.0f - fa);
                const float oa = fa + da;
                const auto channel = [&](int shift) {
                    const float sc = ((s >> shift) & 255u) * fa;
                    const float dc = ((d >> shift) & 255u) * da;
                    return static_cast<std::uint32_t>((sc + dc) / oa + 0.5f) << shift;
                };
                out[x] = (static_cast<std::uint32_t>(oa * 255.0f + 0.5f) << 24) | channel(16) | channel(8) | channel(0);
            }
        }
    }
    // The pixels were written through the raw pointer, so the image has to be told.
    target.MarkBitsChanged();
}

// Stands in for an animation's box, so that the pixel test can compare it with a real picture.
ImagePtr solid_glue_block(const math::Dimensions2<int>& size) {
    auto block = new_glue_picture(size.width, size.height);
    Brio::Graphics g(block.get());
    g.SetColor(Brio::Color(0, 0, 0, 255));
    g.FillRect(0, 0, size.width, size.height);
    return block;
}

bool glue_images_overlap(const ImagePtr& first, const GluePoint& first_at, const ImagePtr& second,
                         const GluePoint& second_at) {
    // A missing picture touches nothing, which lets pictures_overlap pass shadows without checking
    // them.
    if (!first || !second) return false;
    return kestrel_game::images_overlap(*first, first_at, *second, second_at, 1);
}

bool glue_run(const std::vector<PictureInfo>& run) {
    // A picture on its own has nothing to be joined with and keeps its files.
    if (run.size() < 2) return false;
    int min_x = INT_MAX, min_y = INT_MAX, max_x = INT_MIN, max_y = INT_MIN;
    const auto widen = [&](const ImagePtr& picture, const GluePoint& at) {
        if (!picture) return;
        min_x = std::min(min_x, at.x);
        min_y = std::min(min_y, at.y);
        max_x = std::max(max_x, at.x + picture->GetWidth());
        max_y = std::max(max_y, at.y + picture->GetHeight());
    };
    for (const PictureInfo& info : run) {
        widen(info.picture, info.position);
        widen(info.shadow_picture, info.shadow_position);
    }
    const GlueBox screen = glue_screen();
    GluePoint t(min_x, min_y);
    math::Dimensions2<int> z{max_x - min_x, max_y - min_y};
    // The box is cut at the right and bottom here and at the left and top below. A box from 900 to
    // 1100 on a screen 1024 wide shrinks from 200 to 124; one from -20 to 300 starts as 320 and
    // becomes 300.
    if (t.x + z.width > screen.max_x) z.width -= t.x + z.width - screen.max_x;
    if (t.y + z.height > screen.max_y) z.height -= t.y + z.height - screen.max_y;
    const int width = t.x < 0 ? z.width + t.x : z.width;
    const int height = t.y < 0 ? z.height + t.y : z.height;
    // A run wholly off the screen ends here, before any file or property is changed.
    if (width <= 0 || height <= 0) return false;
    auto glued = new_glue_picture(width, height);
    // The glued picture's corner on the screen. Offsets are measured from it, so a picture at x
    // -20 is drawn at -20 and loses its first 20 columns.
    const GluePoint o(std::max(t.x, 0), std::max(t.y, 0));
    // The run is in drawing order, and each shadow goes in just before its own picture, so later
    // objects cover earlier ones as they did in the scene. info.picture must not be null, which
    // is_glueable has checked.
    for (std::size_t i = 0; i < run.size(); ++i) {
        const PictureInfo& info = run[i];
        if (info.shadow_picture)
            draw_glue_picture(*glued, *info.shadow_picture,
                              GluePoint(info.shadow_position.x - o.x, info.shadow_position.y - o.y));
        draw_glue_picture(*glued, *info.picture, GluePoint(info.position.x - o.x, info.position.y - o.y));
        remove_glue_picture(object_image_path(*info.object));
        if (info.shadow_picture) remove_glue_picture(object_shadow_path(*info.object));
        // The first object of the run carries the glued picture, so it takes the cut box as its
        // position and size; the others are dropped from the document.
        if (i == 0) {
            GluePoint corner = t;
            math::Dimensions2<int> size = z;
            if (corner.x < 0) {
                size.width += corner.x;
                corner.x = 0;
            }
            if (corner.y < 0) {
                size.height += corner.y;
                corner.y = 0;
            }
            set_existing_glue_property(*info.object, "position", glue_point_text(corner.x, corner.y));
            set_existing_glue_property(*info.object, "dimensions", glue_point_text(size.width, size.height));
        } else if (const auto& holder = info.object->property_holder()) {
            // The next save of the document leaves the object out.
            if (holder->node()) holder->node()->set_transient();
        }
    }
    // The loop has already backed up and removed the first object's old file. Writing now, after
    // the loop, keeps the new picture from being removed with it.
    write_glue_picture(object_image_path(*run.front().object), *glued);
    return true;
}

}  // namespace

bool clip_picture_to_screen(GluePoint& position, ImagePtr& picture, const GlueBox& screen) {
    if (!picture) return false;
    const GlueBox r(position, picture->GetWidth(), picture->GetHeight());
    const GlueBox c(std::max(r.min_x, screen.min_x), std::max(r.min_y, screen.min_y), std::min(r.max_x, screen.max_x),
                    std::min(r.max_y, screen.max_y));
    // A picture wholly on the screen is left alone, and false tells the caller that no file needs
    // rewriting.
    if (c == r) return false;
    // Nothing of it on the screen: cutting would leave no picture at all.
    if (c.width() <= 0 || c.height() <= 0) return false;
    auto cut = new_glue_picture(c.width(), c.height());
    // A picture 100 wide at x -30 is drawn at -30 into a new one 70 wide, so its first 30 columns
    // fall away, and its position becomes 0. The caller's pointer is moved to the new picture; the
    // old one is not altered.
    draw_glue_picture(*cut, *picture, GluePoint(position.x - c.min_x, position.y - c.min_y));
    position = GluePoint(c.min_x, c.min_y);
    picture = cut;
    return true;
}

bool clip_scene_pictures(WanderTrailScene& scene) {
    std::list<boost::shared_ptr<RenderableSceneObject>> objects;
    scene.collect_renderables(objects);
    const GlueBox screen = glue_screen();
    bool changed = false;
    for (const auto& object : objects) {
        if (!object || dynamic_cast<DarknessSceneObject*>(object.get())) continue;
        auto* renderable = dynamic_cast<SceneObjectRenderable*>(object->renderable().get());
        if (!renderable) continue;
        // Kept from before the cut, because the mask and shadow steps below both need the place
        // the object had then.
        const GluePoint old = object->position();
        ImagePtr picture = renderable->image();
        const std::string picture_file = object_image_path(*object);
        if (picture && picture->GetWidth() > 1 && picture->GetHeight() > 1 && platform::os::file_exists(picture_file)) {
            GluePoint p = old;
            if (clip_picture_to_screen(p, picture, screen)) {
                set_glue_property(*object, "position", glue_point_text(p.x, p.y));
                set_glue_property(*object, "dimensions", glue_point_text(picture->GetWidth(), picture->GetHeight()));
                renderable->set_image(picture);
                write_glue_picture(picture_file, *picture);
                changed = true;
                auto* material = dynamic_cast<MaterialSceneObject*>(object.get());
                // The mask's offset is relative to the object, so when a cut at the left or top
                // moves the object, the offset shrinks by the same amount and the mask stays put
                // on the screen. Moving from x -20 to 0 turns an offset of 50 into 30: the mask is
                // at 30 both times. Cuts at the right or bottom do not move the object.
                if (material && material->input_mask() && (p.x > old.x || p.y > old.y)) {
                    const GluePoint mask = material->input_offset();
                    set_glue_property(*object, "input_offset",
                                      glue_point_text(mask.x - (p.x - old.x), mask.y - (p.y - old.y)));
                }
            }
        }
        ImagePtr shadow = renderable->shadow();
        if (!shadow) continue;
        // The shadow's place in screen coordinates, worked out from the old position.
        GluePoint s(old.x + renderable->shadow_offset().x, old.y + renderable->shadow_offset().y);
        const std::string shadow_file = object_shadow_path(*object);
        if (!platform::os::file_exists(shadow_file)) continue;
        const bool clipped = clip_picture_to_screen(s, shadow, screen);
        const GluePoint at = renderable->position();
        // Written even when the shadow itself was not cut, since cutting the picture may have
        // moved the object the offset is measured from.
        set_glue_property(*object, "shadow_offset", glue_point_text(s.x - at.x, s.y - at.y));
        if (clipped) {
            renderable->set_shadow(shadow);
            write_glue_picture(shadow_file, *shadow);
            changed = true;
        }
    }
    return changed;
}

void collect_referenced_names(std::set<std::string>& names, const std::string& manager_id) {
    const properties::PropertyManager* manager = kestrel::manager(manager_id);
    if (!manager) return;
    for (const auto& [node_name, node] : manager->nodes()) {
        if (!node) continue;
        for (const properties::Property* property : node->order()) {
            const std::string& value = property->own_value();
            std::size_t start = 0;
            for (;;) {
                // A value may list several names: "door; key" adds "door" and "key". Any property
                // text is treated this way, whether or not it names an object, so at worst a
                // picture is left unglued. Names are added to what the set already holds, which
                // lets one set gather several managers.
                const std::size_t cut = value.find(';', start);
                std::size_t from = start;
                const std::size_t end = cut == std::string::npos ? value.size() : cut;
                while (from < end && (value[from] == ' ' || value[from] == '\t')) ++from;
                names.insert(value.substr(from, end - from));
                if (cut == std::string::npos) break;
                start = cut + 1;
            }
        }
    }
}

PictureInfo picture_info(RenderableSceneObject& object, AnimationBoundsCache& cache) {
    PictureInfo info;
    const GluePoint at = object.position();
    // An input mask takes the place of the object's own picture, at its own offset and without a
    // shadow.
    if (auto* material = dynamic_cast<MaterialSceneObject*>(&object); material && material->input_mask()) {
        info.picture = material->input_mask();
        info.position = GluePoint(at.x + material->input_offset().x, at.y + material->input_offset().y);
        info.object = &object;
        return info;
    }
    if (auto* renderable = dynamic_cast<SceneObjectRenderable*>(object.renderable().get())) {
        info.picture = renderable->image();
        info.position = at;
        info.shadow_picture = renderable->shadow();
        info.shadow_position = GluePoint(at.x + renderable->shadow_offset().x, at.y + renderable->shadow_offset().y);
        info.object = &object;
    } else if (auto* animated = dynamic_cast<Animation3dSceneObjectRenderable*>(object.renderable().get())) {
        info.animated = true;
        info.object = &object;
        // The bounds are worked out once per object, because sampling a whole animation is slow
        // next to a lookup. The key is the object's address, so the cache must not outlive the
        // objects or a change of their animations.
        auto found = cache.find(&object);
        if (found == cache.end()) {
            int min_x = INT_MAX, min_y = INT_MAX, max_x = INT_MIN, max_y = INT_MIN;
            if (const auto& animation = animated->animation()) {
                const float play = animation->play_time();
                // A still animation has its one frame at 0.
                for (int step = 0; step == 0 || step * 0.01f < play; ++step) {
                    const kestrel::a3d::FrameBox box = animation->dimensions(step * 0.01f);
                    min_x = std::min(min_x, static_cast<int>(box.left));
                    min_y = std::min(min_y, static_cast<int>(box.top));
                    max_x = std::max(max_x, static_cast<int>(box.right));
                    max_y = std::max(max_y, static_cast<int>(box.bottom));
                }
            }
            // With no animation the bounds are still reversed; they become an empty box at the
            // object's own position.
            if (min_x > max_x || min_y > max_y) min_x = min_y = max_x = max_y = 0;
            found = cache.emplace(&object, GlueBox(min_x, min_y, max_x, max_y)).first;
        }
        // The cached box is relative to the object, so the position is added on each call and the
        // entry holds when the object moves.
        info.position = GluePoint(at.x + found->second.min_x, at.y + found->second.min_y);
        info.animation_size = {found->second.width(), found->second.height()};
    }
    return info;
}

bool is_glueable(const std::set<std::string>& referenced, RenderableSceneObject& object, AnimationBoundsCache& cache) {
    // A glued object may vanish into another, so one whose name appears in a property must stay as
    // it is.
    if (!object.is_visible() || referenced.count(object.name())) return false;
    const PictureInfo info = picture_info(object, cache);
    // Also turns away objects whose renderable is of neither kind that picture_info knows, as no
    // picture is filled in for them.
    if (!info.picture || info.animated) return false;
    const auto& holder = object.property_holder();
    if (!holder || !holder->node()) return false;
    const properties::Property* type = holder->node()->find_property("object_type");
    return type && type->value() == "image";
}

bool pictures_overlap(const PictureInfo& first, const PictureInfo& second) {
    // Two animations are compared by their boxes alone. The comparisons are strict, so boxes that
    // just share an edge, such as 0 to 10 and 10 to 20, do not overlap.
    if (first.animated && second.animated)
        return first.position.x < second.position.x + second.animation_size.width &&
               second.position.x < first.position.x + first.animation_size.width &&
               first.position.y < second.position.y + second.animation_size.height &&
               second.position.y < first.position.y + first.animation_size.height;
    const ImagePtr a = first.animated ? solid_glue_block(first.animation_size) : first.picture;
    const ImagePtr b = second.animated ? solid_glue_block(second.animation_size) : second.picture;
    // Shadows count as much as pictures, because changing the order would show where either one
    // crosses the other object.
    return glue_images_overlap(a, first.position, b, second.position) ||
           glue_images_overlap(first.shadow_picture, first.shadow_position, b, second.position) ||
           glue_images_overlap(a, first.position, second.shadow_picture, second.shadow_position) ||
           glue_images_overlap(first.shadow_picture, first.shadow_position, second.shadow_picture,
                               second.shadow_position);
}

bool overlaps_none(const GlueObjectList& objects, const PictureInfo& info, AnimationBoundsCache& cache) {
    for (const auto& object : objects)
        if (object && pictures_overlap(picture_info(*object, cache), info)) return false;
    return true;
}

bool glue_scene_pictures(WanderTrailScene& scene) {
    std::set<std::string> referenced;
    // Properties of the common scene can name this scene's objects too, so both sets of names
    // protect them.
    collect_referenced_names(referenced, scene.name());
    collect_referenced_names(referenced, common_scene_name());
    AnimationBoundsCache cache;
    GlueObjectList list;
    scene.collect_renderables(list);
    // Must come before the sort, whose comparison reads both objects. list::sort is stable, so
    // objects on the same level keep their order.
    list.remove(nullptr);
    list.sort([](const auto& a, const auto& b) { return a->deep_level() < b->deep_level(); });

    // A glueable picture moves down the order past pictures it does not touch, so the scene looks
    // the same with it drawn earlier.
    for (auto cursor = list.begin(); cursor != list.end(); ++cursor) {
        if (is_glueable(referenced, **cursor, cache)) continue;
        // Holds what a later picture would have to pass to get in front of the cursor: the object
        // there and everything after it that stayed. In the order A, B, C with A not glueable, B
        // moves before A if they do not touch; if B stays, C must be clear of both.
        GlueObjectList passed{*cursor};
        for (auto it = std::next(cursor); it != list.end();) {
            if (is_glueable(referenced, **it, cache) && overlaps_none(passed, picture_info(**it, cache), cache)) {
                // The iterator steps on before the splice, since afterwards the moved node's
                // successor is the cursor. Splicing keeps list iterators valid, and inserting
                // before the cursor each time keeps the moved pictures in their own order.
                const auto moving = it++;
                list.splice(cursor, list, moving);
            } else {
                passed.push_back(*it);
                ++it;
            }
        }
    }

    bool glued = false;
    for (auto it = list.begin(); it != list.end();) {
        if (!is_glueable(referenced, **it, cache)) {
            ++it;
            continue;
        }
        std::vector<PictureInfo> run;
        while (it != list.end() && is_glueable(referenced, **it, cache)) run.push_back(picture_info(**it++, cache));
        // The run is a stretch of glueable objects with nothing between them in drawing order, so
        // joining them cannot hide or uncover another object. A run of one is refused and leaves
        // glued as it was.
        if (glue_run(run)) glued = true;
    }

    // The list order may differ from the stored levels after the moves, so the levels are numbered
    // anew: 0, 10, 20 and so on. Without a glued run no level is written.
    if (glued) {
        int level = 0;
        for (const auto& object : list) {
            const auto& holder = object->property_holder();
            // Objects merged into another are transient by now and take no number.
            if (!holder || !holder->node() || holder->node()->transient()) continue;
            if (properties::Property* deep = holder->node()->own_property("deep_level")) {
                deep->set_value(std::to_string(level));
                level += 10;
            }
        }
    }
    return glued;
}

}  // namespace quill::wander_trail
