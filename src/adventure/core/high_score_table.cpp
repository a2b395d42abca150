// The best-times table: its place, its file and its default rows.
#include "adventure/core/high_score_table.h"

#include <cstdlib>
#include <exception>
#include <stdexcept>

#include "adventure/core/adventure_files.h"
#include "kestrel/io/damaged_file.h"
#include "kestrel/xml/document.h"
#include "quill/exception.h"
#include "quill/file.h"
#include "quill/io/file_stream.h"
#include "quill/log/log_channel.h"
#include "quill/wide_to_narrow.h"

namespace quill::wander_trail {

high_score_table::~high_score_table() { save(); }

void high_score_table::load() { load_from(high_scores_path()); }

void high_score_table::load_from(const std::string& path) {
    file_path_ = path;
    bool read = false;
    try {
        read = read_file();
    } catch (...) {
        // The damaged file stays aside, so the default table written now does not replace it.
        kestrel::set_aside_damaged_file(path, "best times table", failure_text(std::current_exception()));
    }
    if (!read) load_defaults();
}

bool high_score_table::read_file() {
    if (!quill::file_exists(file_path_.c_str())) return false;
    io::IFStream in(file_path_.c_str());
    std::int32_t count = 0;
    in.read_count(count, true);
    // A count of 0 is an empty table (written when the default document was missing), not damage.
    if (!in || count > kMaxStoredRows) throw std::runtime_error("bad row count");
    std::vector<high_score_entry> rows;
    rows.reserve(static_cast<std::size_t>(std::min(count, kCapacity)));
    for (std::int32_t i = 0; i < count; ++i) {
        std::int32_t version = 0;
        high_score_entry row;
        in.read_int(version);
        in.read_wide_string(row.name);
        in.read_float_in(row.time, 0.0f, io::kMaxSavedSeconds, "best time");
        if (!in.good()) throw std::runtime_error("the rows end early");
        // The table is written fastest first: another order is damage, as a time no number is.
        if (!rows.empty() && row.time < rows.back().time) throw std::runtime_error("rows out of order");
        if (static_cast<std::int32_t>(rows.size()) < kCapacity) rows.push_back(std::move(row));
    }
    entries_ = std::move(rows);
    return true;
}

void high_score_table::load_defaults() {
    entries_.clear();
    kestrel::xml::Document document;
    if (!document.load(default_scores_path())) return;
    const kestrel::xml::NodePtr scores = kestrel::xml::find_node(document.roots, "root/scores/wander_trail");
    if (!scores) return;
    for (const kestrel::xml::NodePtr& child : scores->children) {
        const kestrel::xml::Attribute* name = child ? child->attribute("name") : nullptr;
        const kestrel::xml::Attribute* time = child ? child->attribute("time") : nullptr;
        if (!name || !time) continue;
        high_score_entry row;
        row.name = kestrel::xml::attribute_text(*name);
        row.time = static_cast<float>(std::atof(wide_to_narrow(time->second).c_str()));
        insert(row);
    }
}

std::int32_t high_score_table::insert(const high_score_entry& row) {
    std::int32_t index = 0;
    while (index < static_cast<std::int32_t>(entries_.size()) &&
           !(entries_[static_cast<std::size_t>(index)].time > row.time))
        ++index;
    entries_.insert(entries_.begin() + index, row);
    if (static_cast<std::int32_t>(entries_.size()) > kCapacity) {
        entries_.resize(static_cast<std::size_t>(kCapacity));
        if (index >= kCapacity) index = -1;
    }
    save();
    return index;
}

void high_score_table::save() {
    if (file_path_.empty()) return;
    try {
        quill::create_path_folders(file_path_.c_str());
        // The stream writes a temporary and renames it over the file only when it closes whole.
        io::OFStream out(file_path_.c_str());
        out.write_int(static_cast<std::int32_t>(entries_.size()));
        for (const high_score_entry& row : entries_) {
            out.write_int(std::int32_t{0});
            out.write_wide_block(row.name);
            out.write_int(row.time);
            if (!out.good()) break;
        }
        out.close();
    } catch (const std::exception& failure) {
        log_warning().open() << "best times: " << file_path_ << " cannot be written: " << failure.what();
    }
}

}  // namespace quill::wander_trail
