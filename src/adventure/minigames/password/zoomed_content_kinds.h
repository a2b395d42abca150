// The zoomed-content kinds of the adventure's zoomed views, which the adventure's wiring registers
// with every zoomed-content factory: "static_image" a scene picture, "static_text" a captioned
// scene picture, "print_password" the quest password keypad of the scene's password holder.
#pragma once

#include <memory>

namespace quill::kestrel {
class Control;
class KestrelPropertyHolder;
}  // namespace quill::kestrel

namespace quill::wander_trail {

class ZoomedContentFactory;

std::shared_ptr<kestrel::Control> make_zoomed_static_image(ZoomedContentFactory& factory,
                                                           kestrel::KestrelPropertyHolder& holder);
std::shared_ptr<kestrel::Control> make_zoomed_static_text(ZoomedContentFactory& factory,
                                                          kestrel::KestrelPropertyHolder& holder);
std::shared_ptr<kestrel::Control> make_zoomed_print_password(ZoomedContentFactory& factory,
                                                             kestrel::KestrelPropertyHolder& holder);

}  // namespace quill::wander_trail
