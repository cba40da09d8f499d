// The declared fields and the schema made from them.
#include "core/ProjectFields.h"
#include "core/ProjectSchema.h"
#include "tests/support/ErrorOf.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

// Each schema table is compared with the declared table at the same index: name, lookup by
// lowercased name, field count, and each field's table, position and type. Lookup by uppercased
// name returns the same field, and no name is declared twice ignoring case. Every index field must
// be declared.
TEST(ProjectFields, EveryDeclaredFieldIsTheSchemasFieldAtItsPlace) {
    const QList<db::TableDef>& schema = ProjectSchema::projectTables();
    ASSERT_EQ(schema.size(), qsizetype(std::size(fld::projectTables)));
    int fields = 0;
    for (qsizetype t = 0; t < schema.size(); ++t) {
        const fld::Table& declared = *fld::projectTables[t];
        const db::TableDef& def = schema[t];
        SCOPED_TRACE(def.name.toStdString());
        EXPECT_EQ(declared.text(), def.name);
        EXPECT_EQ(fld::findTable(def.name.toLower()), &declared);
        ASSERT_EQ(declared.count, def.fields.size());
        QSet<QString> names;
        for (const fld::Field& f : declared) {
            EXPECT_STREQ(f.table, declared.name);
            EXPECT_EQ(def.fieldPosition(f.text()), f.position) << f.name;
            EXPECT_EQ(def.fields[f.position].type, f.shape.type) << f.name;
            EXPECT_EQ(declared.find(f.text().toUpper()), &f) << f.name;
            EXPECT_FALSE(names.contains(f.text().toLower())) << "declared twice: " << f.name;
            names.insert(f.text().toLower());
            ++fields;
        }
        for (const db::IndexDef& i : def.indexes)
            for (const QString& f : i.fields) EXPECT_TRUE(declared.find(f)) << i.name.toStdString();
    }
    // More than 300 fields in all, and unknown table or field names give nullptr.
    EXPECT_GT(fields, 300);
    EXPECT_EQ(fld::findTable(u"Nothing"), nullptr);
    EXPECT_EQ(fld::LSect::def.find(u"LfAA"), nullptr);
}

// Layer slot numbers run from 0 to 15. Both 16 and −1 raise error 9.
TEST(ProjectFields, LayerSlotsByNumber) {
    using namespace fld::NLay;
    EXPECT_STREQ(layerOn(0).name, "L0");
    EXPECT_STREQ(layerName(9).name, "L9n");
    EXPECT_STREQ(layerThickness(15).name, "L15h");
    EXPECT_STREQ(layerWidthLeft(7).name, "L7wl");
    EXPECT_STREQ(layerWidthRight(10).name, "L10wr");
    EXPECT_STREQ(layerArea(3).name, "L3a");
    EXPECT_STREQ(layerColour(12).name, "L12Cr");
    // Layer 1's on/off field comes right after layer 0's colour field, so each layer's fields end
    // with its colour field.
    EXPECT_EQ(layerOn(1).position, layerColour(0).position + 1);
    EXPECT_EQ(testsupport::errorOf([] { layerOn(16); }), 9);
    EXPECT_EQ(testsupport::errorOf([] { layerArea(-1); }), 9);
}

} // namespace
