// Values of descriptor scripts: a single wide string, or a list of values nested to any depth.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Brio {

class DataElement {
public:
    explicit DataElement(bool is_list) : mIsList(is_list) {}
    virtual ~DataElement() = default;
    // A new deep copy.
    virtual DataElement* Duplicate() const = 0;

    bool mIsList;
};

class SingleDataElementW : public DataElement {
public:
    SingleDataElementW() : DataElement(false) {}
    explicit SingleDataElementW(const std::u16string& value) : DataElement(false), mValue(value) {}
    SingleDataElementW(const SingleDataElementW& other) : DataElement(false), mValue(other.mValue) {}
    DataElement* Duplicate() const override { return new SingleDataElementW(*this); }

    std::u16string mValue;
};

class ListDataElement : public DataElement {
public:
    ListDataElement() : DataElement(true) {}
    ListDataElement(const ListDataElement& other);
    ListDataElement& operator=(const ListDataElement& other);
    DataElement* Duplicate() const override { return new ListDataElement(*this); }

    std::vector<std::unique_ptr<DataElement>> mElements;
};

// Display text: a single value's text, or "(" + the items' texts joined by ", " + ")".
std::u16string DataElementToString(const DataElement* element);

}  // namespace Brio
