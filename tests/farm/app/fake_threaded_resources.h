// A threaded resource manager for the tests: records, a request queue and a worker the test runs
// by hand, with as much memory as it likes. The "files" that exist are named by the test.
#pragma once

#include <boost/make_shared.hpp>

#include <set>
#include <string>
#include <vector>

#include "farm/app/resource_services.h"
#include "framework/graphics/font.h"
#include "framework/graphics/memory_image.h"
#include "kestrel/a3d/animation.h"

namespace farm_test {

// Requests wait in one list until run_worker turns them into records, while the get functions make
// and load a record at once. Everything runs on the calling thread without locks, so a test
// decides exactly when loading happens.
class FakeThreadedResources : public sun_vale::ThreadedResources {
public:
    // A loaded record may still have a null object: that is how a name outside `existing` looks
    // after loading.
    struct Record {
        std::string name;
        int kind = 0;
        int priority = 0;
        bool loaded = false;
        boost::shared_ptr<void> object;
    };

    // Just queues. Until run_worker the name has no record through this call, and the other
    // queries do not see the request.
    void load_resource(const std::string& name, int kind, int priority) override {
        requests.push_back({priority, kind, name});
    }
    // Loads on the spot if need be. The cast is sound because get returns null when the record is
    // of another kind.
    sun_vale::ImageHandle get_image(const std::string& name, int priority) override {
        return boost::static_pointer_cast<Brio::Image>(get(name, sun_vale::kind_image, priority));
    }
    sun_vale::AnimationHandle get_animation(const std::string& name, int priority) override {
        return boost::static_pointer_cast<quill::kestrel::a3d::Animation>(
            get(name, sun_vale::kind_animation, priority));
    }
    sun_vale::FontHandle get_font(const std::string& name, int priority) override {
        return boost::static_pointer_cast<Brio::Font>(get(name, sun_vale::kind_font, priority));
    }
    // True also for a name that was tried and gave no object; false for one without a record.
    bool is_loaded(const std::string& name) override {
        const Record* r = find(name);
        return r && r->loaded;
    }
    // An empty list counts as all loaded.
    bool all_loaded(const std::vector<std::string>& names) override {
        for (const std::string& name : names)
            if (!is_loaded(name)) return false;
        return true;
    }
    // A name listed twice is counted twice.
    int count_loaded(const std::vector<std::string>& names) override {
        int n = 0;
        for (const std::string& name : names) n += is_loaded(name) ? 1 : 0;
        return n;
    }
    std::vector<std::string> names_with_priority(int priority) override {
        std::vector<std::string> names;
        for (const Record& r : records)
            if (r.priority == priority) names.push_back(r.name);
        return names;
    }
    // Names without a record are left out, so the result can be shorter than the list given.
    std::vector<sun_vale::ResourceRecord> requests_for(const std::vector<std::string>& names) override {
        std::vector<sun_vale::ResourceRecord> out;
        for (const std::string& name : names)
            if (const Record* r = find(name)) out.push_back({r->priority, r->kind, r->name});
        return out;
    }

    // The worker's pass: takes the queued requests in, then loads at most `loads` resources that
    // are not loaded and not at priority 4, lower priorities first.
    void run_worker(int loads = 1000) {
        for (const sun_vale::ResourceRecord& request : requests) {
            // A repeated request changes the priority alone; kind, loaded state and object stay.
            // With several requests for one name the last priority wins.
            if (Record* r = find(request.name)) r->priority = request.priority;
            else records.push_back({request.name, request.kind, request.priority, false, nullptr});
        }
        requests.clear();
        // With records at priorities 2 and 0, run_worker(1) loads the one at 0. Within one
        // priority the order is that of the records.
        for (int priority = 0; priority < 4 && loads > 0; ++priority) {
            for (Record& r : records) {
                if (loads == 0) break;
                if (r.priority == priority && !r.loaded) {
                    load(r);
                    --loads;
                }
            }
        }
    }
    // The pointer goes into the vector, so adding a record can leave it dangling.
    Record* find(const std::string& name) {
        for (Record& r : records)
            if (r.name == name) return &r;
        return nullptr;
    }

    std::vector<Record> records;
    std::vector<sun_vale::ResourceRecord> requests;
    std::set<std::string> existing;   // names that give an object when loaded
    std::vector<std::string> loaded;  // names in the order they were loaded

private:
    // For a record that exists the given priority is ignored.
    boost::shared_ptr<void> get(const std::string& name, int kind, int priority) {
        Record* r = find(name);
        if (!r) {
            records.push_back({name, kind, priority, false, nullptr});
            // Taken after the push, which may have moved the records.
            r = &records.back();
        }
        if (!r->loaded) load(*r);
        return r->kind == kind ? r->object : boost::shared_ptr<void>();
    }
    void load(Record& r) {
        // Marked before the check for existence, so a name without an object is not tried again
        // but is still listed in `loaded`.
        r.loaded = true;
        loaded.push_back(r.name);
        if (!existing.count(r.name)) return;
        switch (r.kind) {
        case sun_vale::kind_image: r.object = boost::make_shared<Brio::MemoryImage>(); break;
        case sun_vale::kind_animation: r.object = boost::make_shared<quill::kestrel::a3d::Animation>(); break;
        case sun_vale::kind_font: r.object = boost::make_shared<Brio::Font>(); break;
        // Other kinds get a plain int, enough for the object not to be null.
        default: r.object = boost::make_shared<int>(0); break;
        }
    }
};

}  // namespace farm_test
