// Values of descriptor scripts: a single wide string, or a list of values nested to any depth.
#include "framework/services/data_element.h"

namespace Brio {

// Deep-copies value trees and renders them as display text, recursing through nested lists with
// mIsList choosing the type to cast to.
ListDataElement::ListDataElement(const ListDataElement& other) : DataElement(true) { *this = other; }

ListDataElement& ListDataElement::operator=(const ListDataElement& other) {
    if (this == &other) return *this;
    // The copies are complete before the old elements go, so assigning a list from one nested
    // inside itself still reads live data.
    std::vector<std::unique_ptr<DataElement>> copies;
    copies.reserve(other.mElements.size());
    for (const auto& element : other.mElements) copies.emplace_back(element->Duplicate());
    mElements = std::move(copies);
    return *this;
}

std::u16string DataElementToString(const DataElement* element) {
    if (!element) return std::u16string();
    if (!element->mIsList) return static_cast<const SingleDataElementW*>(element)->mValue;
    const auto* list = static_cast<const ListDataElement*>(element);
    std::u16string text = u"(";
    // A list holding a and a list of b and c gives "(a, (b, c))"; an empty one gives "()".
    for (size_t i = 0; i < list->mElements.size(); ++i) {
        if (i) text += u", ";
        text += DataElementToString(list->mElements[i].get());
    }
    text += u")";
    return text;
}

}  // namespace Brio
