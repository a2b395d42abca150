// The object-name page's HTML.
#include "adventure/objects/object_names_page.h"

#include "platform/os/safe_save.h"
#include "platform/text/conversion.h"

namespace quill::wander_trail {

namespace {

std::string escaped_for_page(const std::string& text) {
    std::string out;
    out.reserve(text.size());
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

bool write_object_names_page(const std::string& file_name, const std::vector<ObjectNamesGroup>& groups) {
    std::string page =
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Object names</title></head><body>\n";
    for (const ObjectNamesGroup& group : groups) {
        page += "<h2>" + escaped_for_page(platform::text::narrow_to_utf8(group.name)) + "</h2>\n<table>\n";
        for (const ObjectNameEntry& entry : group.entries) {
            page += "<tr><td><img src=\"" + escaped_for_page(platform::text::narrow_to_utf8(entry.image_path)) +
                    "\"></td><td>" + escaped_for_page(platform::text::narrow_to_utf8(entry.object_name)) + "</td><td>" +
                    escaped_for_page(platform::text::narrow_to_utf8(entry.text_key)) + "</td><td>" +
                    escaped_for_page(platform::text::wide_to_utf8(entry.text)) + "</td></tr>\n";
        }
        page += "</table>\n";
    }
    page += "</body></html>\n";
    return platform::os::save_file(file_name, page.data(), page.size());
}

}  // namespace quill::wander_trail
