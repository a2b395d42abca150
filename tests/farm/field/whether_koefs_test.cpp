// The weather coefficients: defaults, the document's values bound element by element, and the
// names of the three tables.
#include "farm/field/whether_koefs.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "quill/properties/properties.h"
#include "quill/properties/property.h"
#include "support/property_documents.h"

using sun_vale::WhetherKoefs;

namespace {

// The nine coefficients as "product hungry bug_arrive" per kind: normal, sun, rain.
std::string all_koefs(const WhetherKoefs& koefs) {
    // std::to_string writes six decimals, so 1.5 becomes "1.500000" and the first three characters
    // keep "1.5". That fits values below 10 with one decimal; 10.0 would come out as "10.".
    std::string text;
    for (int kind = 0; kind < 3; ++kind) {
        if (kind) text += " | ";
        text += std::to_string(koefs.product_k(kind)).substr(0, 3) + " " +
                std::to_string(koefs.hungry_k(kind)).substr(0, 3) + " " +
                std::to_string(koefs.bug_arrive_k(kind)).substr(0, 3);
    }
    return text;
}

// The property must exist before own_property(key) is dereferenced, so get_string goes first with
// the value as its default. set_value then covers a key that already holds something else, as when
// rain's product goes from 2.0 to 1.5.
void set_whether_value(const std::string& kind, const std::string& key, const std::string& value) {
    quill::kestrel::KestrelPropertyHolder holder("root/common/whether/" + kind, true);
    holder.get_string(key, value);
    holder.node()->own_property(key)->set_value(value);
}

}  // namespace

TEST(WhetherKoefs, WithoutTheWeatherNodesEveryCoefficientIsOne) {
    {
        const WhetherKoefs koefs;  // no documents at all
        EXPECT_EQ(all_koefs(koefs), "1.0 1.0 1.0 | 1.0 1.0 1.0 | 1.0 1.0 1.0");
    }
    sunvale_test::PropertyDocuments documents;
    // The document managers exist now but hold no weather nodes, a different path to the same
    // defaults.
    const WhetherKoefs koefs;
    EXPECT_EQ(all_koefs(koefs), "1.0 1.0 1.0 | 1.0 1.0 1.0 | 1.0 1.0 1.0");
    EXPECT_EQ(koefs.product_k(3), 1.0f) << "a kind the farm never holds changes nothing";
    EXPECT_EQ(koefs.hungry_k(-1), 1.0f);
}

TEST(WhetherKoefs, EachKeyOfEachKindIsBoundToItsOwnElement) {
    sunvale_test::PropertyDocuments documents;
    set_whether_value("rain", "product", "2.0");
    // Built after rain's product was written, so this value is picked up at construction; the
    // later edits must reach the same object without rebuilding it.
    WhetherKoefs koefs;
    EXPECT_EQ(all_koefs(koefs), "1.0 1.0 1.0 | 1.0 1.0 1.0 | 2.0 1.0 1.0");

    // Edits in the designer reach the coefficients.
    set_whether_value("sun", "hungry", "0.5");
    set_whether_value("normal", "bug_arrive", "3");
    set_whether_value("rain", "product", "1.5");
    EXPECT_EQ(all_koefs(koefs), "1.0 1.0 3.0 | 1.0 0.5 1.0 | 1.5 1.0 1.0");
}

TEST(WhetherKoefs, TablesAreFoundByTheirExactNames) {
    WhetherKoefs koefs;
    // The returned table is writable and indexed by kind: 2 is rain, so the 4.0 lands in the third
    // group.
    koefs.koefs_by_type("product")[2] = 4.0f;
    koefs.koefs_by_type("hungry")[1] = 5.0f;
    koefs.koefs_by_type("bug_arrive")[0] = 6.0f;
    EXPECT_EQ(all_koefs(koefs), "1.0 1.0 6.0 | 1.0 5.0 1.0 | 4.0 1.0 1.0");
    for (const char* name : {"Product", "product ", "", "whether"}) {
        try {
            koefs.koefs_by_type(name);
            // Reached only when the lookup did not throw.
            ADD_FAILURE() << name;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "Unknown whether k type") << name;
        }
    }
}
