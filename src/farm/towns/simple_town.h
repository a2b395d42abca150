// The town the game makes for every location: the town with its scene and foreground, its
// hidden items and the statistics panel's menu button tied to the town's menu request.
#pragma once

#include <memory>
#include <string>

#include "farm/towns/hidden_items.h"
#include "farm/towns/town.h"
#include "kestrel/gui/controls/control.h"

namespace sun_vale {

class SimpleTown : public Town {
public:
    // A town to be read.
    explicit SimpleTown(Game& game);
    SimpleTown(Game& game, const std::string& name);
    ~SimpleTown() override;

    // Also clears the statistics panel's menu flag.
    void clear_menu_request() override;
    // Version 0 and the hidden items, then the town's record.
    void write(quill::io::OStream& out) const override;
    void read(quill::io::IStream& in) override;
    // The panel's menu flag raises the town's.
    void on_update(float seconds) override;
    // "root/towns/<name>" playing "data/game/towns/a3d/<name>/<name>.a3d", then (in the
    // adventure) the hidden items, the statistics panel and the quest panel.
    void attach_scene(quill::kestrel::Control* parent) override;
    // "<name>_foreground" likewise, then the two panels again, on top.
    void attach_foreground(quill::kestrel::Control* parent) override;

    quill::kestrel::Control* scene() const { return scene_.get(); }
    quill::kestrel::Control* foreground() const { return foreground_.get(); }
    HiddenItems& hidden_items() { return hidden_items_; }

private:
    void attach_panels(quill::kestrel::Control& parent);

    std::unique_ptr<quill::kestrel::Control> scene_;
    std::unique_ptr<quill::kestrel::Control> foreground_;
    HiddenItems hidden_items_;
};

}  // namespace sun_vale
