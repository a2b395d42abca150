// The object-name page's HTML.
#include "adventure/objects/object_names_page.h"

#include "platform/os/safe_save.h"
#include "quill/wide_to_narrow.h"

namespace quill::wander_trail {

namespace {

// Names come from level documents and texts: a name never becomes mark-up.
std::string escaped_for_page(const std::string& text) {
    std::string out;
    // A lower bound only, as each escape grows the text: "Salt & Pepper" goes from 13 to 17
    // characters.
    out.reserve(text.size());
    // One pass from input to output means the ampersands of inserted entities are never escaped
    // again. Bytes outside the four special characters, including those above 127, pass unchanged.
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

}  // namespace

std::string object_names_page(const std::vector<ObjectNamesGroup>& groups) {
    std::string page = "<HTML><BODY BGCOLOR=EEEEFF>";
    for (const ObjectNamesGroup& group : groups) {
        page += "<TABLE BORDER=1 CELLSPACING=0 CELLPADDING=4>\n";
        // The title cell spans three columns to match the image, name and key cells below; a new
        // column must change all three rows.
        page += "<TR> <TD colspan=\"3\"><b align=\"center\"> " + escaped_for_page(group.name) + ": </b></TD></TR>";
        page += "<TR>\n<TD> Object Image </TD><TD> Object Name </TD><TD> XML key </TD></TR>";
        for (const ObjectNameEntry& entry : group.entries) {
            page += "<TR>\n<TD><IMG SRC=\"" + escaped_for_page(entry.image_path) + "\"></TD>";
            // The text is narrowed first because the escaping works on single bytes.
            page += "<TD>" + escaped_for_page(quill::wide_to_narrow(entry.text)) + "</TD>";
            page += "<TD>" + escaped_for_page(entry.text_key) + "</TD></TR>";
        }
        page += "</TABLE>";
    }
    page += "</BODY></HTML>";
    return page;
}

bool write_object_names_page(const std::string& file_name, const std::vector<ObjectNamesGroup>& groups) {
    const std::string page = object_names_page(groups);
    // The explicit size makes the saved length independent of any zero byte in the page.
    return platform::os::save_file(file_name, page.data(), page.size());
}

}  // namespace quill::wander_trail
