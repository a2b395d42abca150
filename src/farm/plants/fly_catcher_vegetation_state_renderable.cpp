// The composite state renderable: its nodes' sub-states, drawing and record.
#include "farm/plants/fly_catcher_vegetation_state_renderable.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <algorithm>
#include <vector>

#include "quill/abstract_factory.h"
#include "quill/io/container_io.h"
#include "quill/io/stream.h"
#include "quill/profile/profiler.h"

// Keeps two tables per node index, the looks by name and the name now on show, and runs whichever
// look the two point to. update, draw and set_sub_state find that look through
// current_sub_renderable, which answers an empty pointer when either table has no entry.
// set_sub_state changes just the name, so a renderable added later under the same name shows at
// once. resources, preload and save walk every stored look instead of the current ones.
QUILL_REGISTER_FACTORY(sun_vale::FlyCatcherVegetationStateRenderable)

namespace sun_vale {

FlyCatcherVegetationStateRenderable::FlyCatcherVegetationStateRenderable() = default;

FlyCatcherVegetationStateRenderable::FlyCatcherVegetationStateRenderable(Vegetation* vegetation, bool with_body)
    : VegetationStateRenderable(vegetation) {
    if (with_body) body_ = boost::make_shared<NormalVegetationStateRenderable>(vegetation);
}

FlyCatcherVegetationStateRenderable::~FlyCatcherVegetationStateRenderable() = default;

void FlyCatcherVegetationStateRenderable::add_sub_renderable(std::int32_t node, const std::string& name,
                                                             const RenderablePtr& renderable) {
    // operator[] makes the node's table on first use, so nodes can be added in any order and with
    // gaps in their numbers.
    sub_renderables_[node][name] = renderable;
}

// The result refers into the table or to the static empty pointer, so a caller must not keep it
// across load, which clears the tables.
const FlyCatcherVegetationStateRenderable::RenderablePtr& FlyCatcherVegetationStateRenderable::current_sub_renderable(
    std::int32_t node) {
    static const RenderablePtr none;
    const auto state = sub_states_.find(node);
    if (state == sub_states_.end()) return none;
    const auto table = sub_renderables_.find(node);
    if (table == sub_renderables_.end()) return none;
    // find instead of operator[] keeps a mere question from adding an empty entry, which save
    // would then write out.
    const auto found = table->second.find(state->second);
    return found == table->second.end() ? none : found->second;
}

const std::string& FlyCatcherVegetationStateRenderable::sub_state_name(std::int32_t node) const {
    static const std::string none;
    const auto found = sub_states_.find(node);
    return found == sub_states_.end() ? none : found->second;
}

void FlyCatcherVegetationStateRenderable::set_sub_state(std::int32_t node, const std::string& name) {
    const RenderablePtr& current = current_sub_renderable(node);
    // An empty look never refuses, so a node's first sub-state is always accepted. A refusal is
    // silent; a caller that depends on the switch has to compare sub_state_name afterwards. The
    // new name is not checked against the table, and a name without a renderable leaves the node
    // undrawn.
    if (current && !current->can_leave()) return;
    sub_states_[node] = name;
}

const VegetationStateRenderable::Render& FlyCatcherVegetationStateRenderable::animation(const std::string& group) {
    if (body_) return body_->animation(group);
    return VegetationStateRenderable::animation(group);
}

void FlyCatcherVegetationStateRenderable::update(float dt) {
    // The body advances before the active() test, so it keeps running when that test stops the
    // nodes.
    if (body_) body_->update(dt);
    if (!active()) return;
    for (const auto& entry : sub_states_) {
        // A node whose current sub-state has no renderable has nothing to advance.
        if (const RenderablePtr& sub = current_sub_renderable(entry.first)) sub->update(dt);
    }
}

void FlyCatcherVegetationStateRenderable::draw(Brio::Graphics& g) {
    quill::ProfileScope scope("FlyCatcherVegetationStateRenderable::draw");
    // The list borrows raw pointers; body_ and the tables own the looks while they are sorted and
    // drawn.
    std::vector<VegetationStateRenderable*> list;
    if (body_) list.push_back(body_.get());
    for (const auto& entry : sub_states_) {
        if (const RenderablePtr& sub = current_sub_renderable(entry.first)) list.push_back(sub.get());
    }
    // Lower priorities are drawn first and so end up beneath. Equal ones keep the order of the
    // list, body first and then nodes by rising index: body 300, node 0 at 310 and node 1 at 300
    // are drawn as body, node 1, node 0.
    std::stable_sort(list.begin(), list.end(), [](VegetationStateRenderable* a, VegetationStateRenderable* b) {
        return a->draw_priority() < b->draw_priority();
    });
    for (VegetationStateRenderable* renderable : list) renderable->draw(g);
}

std::set<std::string> FlyCatcherVegetationStateRenderable::resources() {
    std::set<std::string> paths;
    for (const auto& node : sub_renderables_) {
        for (const auto& entry : node.second) {
            // add_sub_renderable accepts empty pointers, so they have to be skipped here.
            if (!entry.second) continue;
            const std::set<std::string> more = entry.second->resources();
            paths.insert(more.begin(), more.end());
        }
    }
    return paths;
}

void FlyCatcherVegetationStateRenderable::preload(const std::string& group) {
    for (const auto& node : sub_renderables_) {
        for (const auto& entry : node.second) {
            if (entry.second) entry.second->preload(group);
        }
    }
}

// Each count precedes its entries, and load relies on exactly this order. One node 0 with a single
// look gives 0, 1, 0, 1, name, look, then 1, 0, current name, then the body.
quill::io::OStream& FlyCatcherVegetationStateRenderable::save(quill::io::OStream& out) const {
    VegetationStateRenderable::save(out);
    out.write_int(std::int32_t{0});
    out.write_int(static_cast<std::int32_t>(sub_renderables_.size()));
    for (const auto& node : sub_renderables_) {
        out.write_int(node.first);
        out.write_int(static_cast<std::int32_t>(node.second.size()));
        for (const auto& entry : node.second) {
            out.write_std_string(entry.first);
            quill::io::write_item(out, entry.second);
        }
    }
    out.write_int(static_cast<std::int32_t>(sub_states_.size()));
    for (const auto& entry : sub_states_) {
        out.write_int(entry.first);
        out.write_std_string(entry.second);
    }
    quill::io::write_item(out, body_);
    return out;
}

quill::io::IStream& FlyCatcherVegetationStateRenderable::load(quill::io::IStream& in) {
    VegetationStateRenderable::load(in);
    // Emptied before the first read, so a record that breaks off leaves no mix of old and new
    // nodes.
    sub_renderables_.clear();
    sub_states_.clear();
    std::int32_t version = 0;
    std::int32_t nodes = 0;
    if (!in.read_int(version)) return in;
    in.read_count(nodes, false);
    for (std::int32_t i = 0; i < nodes && in; ++i) {
        std::int32_t node = 0;
        std::int32_t count = 0;
        if (!in.read_int(node)) return in;
        in.read_count(count, false);
        auto& table = sub_renderables_[node];
        for (std::int32_t k = 0; k < count && in; ++k) {
            std::string name;
            RenderablePtr renderable;
            if (!in.read_string(name)) return in;
            quill::io::read_item(in, renderable);
            // An entry is stored once both its name and its look were read; entries before a
            // failure stay.
            if (in) table[name] = renderable;
        }
    }
    std::int32_t states = 0;
    if (!in) return in;
    in.read_count(states, false);
    for (std::int32_t i = 0; i < states && in; ++i) {
        std::int32_t node = 0;
        std::string name;
        if (in.read_int(node) && in.read_string(name)) sub_states_[node] = name;
    }
    quill::io::read_item(in, body_);
    return in;
}

}  // namespace sun_vale
