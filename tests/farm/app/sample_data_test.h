// A test base that reads the sample content as the game does.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "farm/base/game_paths.h"
#include "farm/base/sv_resource_manager.h"
#include "farm_fixtures.h"
#include "kestrel/config/skin_settings.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/property_managers.h"
#include "support/scratch_folder.h"

namespace farm_test {

// From the data folder, with the game's paths reset to a scratch product folder and the property
// documents loaded into managers that never write them; everything is let go afterwards.
class SampleDataTest : public ::testing::Test {
protected:
    SampleDataTest() {
        sun_vale::reset_game_paths();
        sun_vale::set_product_folder(temp.at("product/"));
        managers.disable_saving();
        quill::kestrel::set_property_managers(&managers);
        sun_vale::load_property_documents(managers);
    }
    ~SampleDataTest() override {
        if (sun_vale::SVResourceManager::has_instance()) sun_vale::SVResourceManager::release_instance();
        quill::kestrel::set_property_managers(nullptr);
        sun_vale::reset_game_paths();
    }

    sunvale_test::ScratchFolder temp;
    CurrentFolder here{std::string(SUNVALE_TEST_DATA) + "/../../data"};
    quill::kestrel::PropertyManagers managers;
};

// The same with the skin made over its English strings, as the screens have it.
class SampleSkinTest : public SampleDataTest {
protected:
    SampleSkinTest() {
        quill::kestrel::set_skin_strings_file("xml/en/en.xml");
        quill::kestrel::create_skin(nullptr);
    }
    ~SampleSkinTest() override {
        quill::kestrel::destroy_skin();
        quill::kestrel::set_skin_strings_file("");
    }
};

}  // namespace farm_test
