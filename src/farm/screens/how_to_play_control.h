// The help pages: every page a list of mark-up texts, images and 3D animations read from its
// property node, one page shown at a time.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kestrel/gui/controls/control.h"
#include "kestrel/properties/kestrel_property_holder.h"

namespace sun_vale {

class HowToPlayControl : public quill::kestrel::Control {
public:
    struct Page {
        std::shared_ptr<quill::kestrel::KestrelPropertyHolder> holder;
        // By the spot's full name.
        std::map<std::string, std::shared_ptr<quill::kestrel::Control>> spots;
        // The spots' holders, which keep their updaters while the page lives.
        std::vector<std::shared_ptr<quill::kestrel::KestrelPropertyHolder>> spot_holders;
    };

    // Pages at path + "/pages/page_<n>" (n from 1) of the node's "pages_count"; the first is
    // shown at once.
    HowToPlayControl(const std::string& path, const std::string& manager_id);
    ~HowToPlayControl() override;

    // The wanted page's spots replace the shown page's, in one update.
    void on_update(float seconds) override;

    // Shown at the next update.
    void set_page(int page) { wanted_page_ = page; }
    int page() const { return wanted_page_; }
    int pages_count() const { return pages_count_; }
    int shown_page() const { return shown_page_; }
    const std::map<int, Page>& pages() const { return pages_; }

private:
    void set_pages_count(int count);
    void set_page_spots(int index, const std::string& list);
    // Takes every page's spot controls off this control.
    void detach_spots();

    std::string path_;
    std::string manager_id_;
    std::map<int, Page> pages_;
    int pages_count_ = 0;
    quill::kestrel::KestrelPropertyHolder holder_;
    int shown_page_ = -1;
    int wanted_page_ = 0;
};

}  // namespace sun_vale
