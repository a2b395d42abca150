// High-score tables and their files.
#include "farm/base/score_table.h"

#include <exception>
#include <map>
#include <memory>

#include "farm/base/game_paths.h"
#include "kestrel/io/damaged_file.h"
#include "kestrel/xml/document.h"
#include "quill/exception.h"
#include "quill/file.h"
#include "quill/io/file_stream.h"
#include "quill/log/log_channel.h"
#include "quill/properties/value_text.h"
#include "quill/wide_to_narrow.h"

namespace sun_vale {

namespace {

// Whether `record` lies below `entry`'s rank: `entry` took more days, or as many days and less
// money. A record equal in both stays behind the entries already there.
bool ranks_below(const ScoreRecord& entry, const ScoreRecord& record) {
    // With an entry of 30 days and 500 money, a record of 30 days and 700 money gives true and
    // goes in front of it; one of 30 days and 500 gives false and goes behind.
    return entry.days > record.days || (entry.days == record.days && entry.money < record.money);
}

}  // namespace

// Field order and widths are the file format and must match load, including the leading number,
// which load reads and does not use.
void ScoreRecord::save(quill::io::OStream& out) const {
    out.write_int(std::int32_t{0});
    out.write_wide_block(name);
    out.write_int(days);
    out.write_int(money);
    out.write_bool(player_entry);
    out.write_std_string(mode);
    out.write_std_string(championship);
    for (std::int32_t value : statistics) out.write_int(value);
    out.write_int(difficulty);
}

void ScoreRecord::load(quill::io::IStream& in) {
    std::int32_t version = 0;
    // The single reads are not checked here; read_records tests the stream after the records and
    // throws the whole batch away if one failed.
    in.read_int(version);
    in.read_wide_string(name);
    in.read_int(days);
    in.read_int(money);
    in.read_bool(player_entry);
    in.read_string(mode);
    in.read_string(championship);
    for (std::int32_t& value : statistics) in.read_int(value);
    in.read_int(difficulty);
}

ScoreTable::~ScoreTable() {
    // A second try for results whose last write failed; after a successful save the flag is down
    // and nothing is written.
    if (unsaved_) save();
}

void ScoreTable::write_records(quill::io::OStream& out) const {
    out.write_int(static_cast<std::int32_t>(records_.size()));
    for (const ScoreRecord& record : records_) record.save(out);
}

void ScoreTable::read_records(quill::io::IStream& in) {
    // Read into a separate list and moved over at the end, so a stream that fails or throws part
    // way leaves the present records untouched.
    std::vector<ScoreRecord> read;
    std::int32_t count = 0;
    if (in.read_count(count, true)) {
        for (std::int32_t i = 0; i < count && in; ++i) {
            read.emplace_back();
            read.back().load(in);
        }
    }
    if (!in) return;
    records_ = std::move(read);
}

void ScoreTable::load(const std::string& name) {
    file_path_ = high_score_path(name);
    // The table is about to match its file again, so an earlier pending write is dropped. Should
    // the defaults be entered below, add raises the flag anew.
    unsaved_ = false;
    if (quill::file_exists(file_path_.c_str())) {
        try {
            quill::io::IFStream in(file_path_.c_str());
            read_records(in);
            in.close();
            return;
        } catch (...) {
            const std::exception_ptr error = std::current_exception();
            // The unreadable file stays aside; the default table takes its place.
            quill::kestrel::set_aside_damaged_file(file_path_, "score table", quill::failure_text(error));
        }
    }
    // Emptied before the defaults go in, since add merges into whatever the table already holds.
    records_.clear();
    read_default_table(name);
}

void ScoreTable::read_default_table(const std::string& name) {
    quill::kestrel::xml::Document document;
    document.load(default_scores_path());
    const quill::kestrel::xml::NodePtr node = quill::kestrel::xml::find_node(document.roots, "root/scores/" + name);
    if (!node) return;
    for (const quill::kestrel::xml::NodePtr& child : node->children) {
        if (!child) continue;
        const auto* player = child->attribute("name");
        const auto* days = child->attribute("days");
        const auto* money = child->attribute("money");
        // An entry lacking one of the three attributes is skipped and the rest are still read.
        if (!player || !days || !money) continue;
        ScoreRecord record;
        record.name = player->second;
        record.days = quill::properties::text_to_int(quill::wide_to_narrow(days->second));
        record.money = quill::properties::text_to_int(quill::wide_to_narrow(money->second));
        // Going through add ranks the entries whatever their order in the document and writes the
        // file. The player flag stays false, so several defaults may share a name.
        add(record);
    }
}

bool ScoreTable::save() {
    // The path is set by load, so a table that was default-constructed and not loaded has nowhere
    // to write.
    if (file_path_.empty()) return false;
    try {
        quill::create_path_folders(file_path_.c_str());
        quill::io::OFStream out(file_path_.c_str());
        write_records(out);
        out.close();
        // Lowered after close has succeeded; a failure in any earlier step leaves the flag up, and
        // the destructor tries once more.
        unsaved_ = false;
        return true;
    } catch (...) {
        quill::log_error().open() << "Score table " << file_path_
                                  << " not saved: " << quill::failure_text(std::current_exception()) << '\n';
    }
    return false;
}

std::int32_t ScoreTable::add(const ScoreRecord& record) {
    std::vector<ScoreRecord> kept;
    kept.reserve(records_.size() + 1);
    for (ScoreRecord& entry : records_) {
        // The earlier result goes even when it was better than the new one. Entries are moved out
        // here, so `record` must not refer to an entry of this table.
        if (!(entry.player_entry && entry.name == record.name)) kept.push_back(std::move(entry));
    }
    records_ = std::move(kept);

    // Stops at the first entry ranked below the record. The entries are already in rank order, so
    // inserting there keeps them so.
    std::size_t place = 0;
    while (place < records_.size() && !ranks_below(records_[place], record)) ++place;
    records_.insert(records_.begin() + static_cast<std::ptrdiff_t>(place), record);
    std::int32_t result = static_cast<std::int32_t>(place);
    if (records_.size() > static_cast<std::size_t>(capacity_)) records_.resize(static_cast<std::size_t>(capacity_));
    // Places run from 0 to 9: in a full table a record that ranks last is inserted at 10, cut off
    // by the resize and reported as -1.
    if (result >= capacity_) result = -1;
    // Raised before the write, so a failed save leaves the result marked as pending.
    unsaved_ = true;
    save();
    return result;
}

namespace {

std::map<std::string, std::unique_ptr<ScoreTable>>& score_tables_by_name() {
    static std::map<std::string, std::unique_ptr<ScoreTable>> by_name;
    return by_name;
}

}  // namespace

ScoreTable& score_table(const std::string& name) {
    // The lookup creates an empty slot for a new name, which the test below fills. Tables are held
    // by pointer, so a returned reference stays good while other names are added.
    std::unique_ptr<ScoreTable>& table = score_tables_by_name()[name];
    if (!table) {
        table = std::make_unique<ScoreTable>();
        table->load(name);
    }
    return *table;
}

// References handed out by score_table dangle afterwards; a later request loads the table from its
// file again.
void release_score_tables() { score_tables_by_name().clear(); }

}  // namespace sun_vale
