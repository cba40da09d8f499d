// Sections worked by hand, kept as data files in tests/data/sections: the
// rows put in, the editor's commands, and the rows stored after them.
//
// Commands: "cal <chn>" and "check <chn>" load the chainage, enter edit mode
// and run Cal or Check; "save" saves it over the stored section; "message
// <text>" expects a message box beginning with the text next.
#include "EditorFixture.h"

#include "tests/project/DataCases.h"

namespace edittest {
namespace {

class SectionCases : public EditorFixture, public testsupport::DataCaseTest {
protected:
    int chainages() const override { return 0; }
};

TEST_P(SectionCases, StoredRowsAfterTheCommands) {
    testsupport::runDataCase(db(), GetParam(), [this](const QString& verb, const QStringList& args) {
        if (verb == u"cal" || verb == u"check") {
            ASSERT_EQ(args.size(), 1);
            ed->fillList();
            load(args[0]);
            ed->cmdEdit_Click();
            ASSERT_TRUE(ed->EdtMode);
            verb == u"cal" ? ed->cmdCal_Click() : ed->cmdChk_Click();
        } else if (verb == u"save") {
            saveOver();
        } else if (verb == u"message") {
            dialogs().expectMessage(args.join(u' '));
        } else {
            ADD_FAILURE() << "unknown command " << verb.toStdString();
        }
    });
}

ORVANE_DATA_CASES(SectionCases, "sections");

} // namespace
} // namespace edittest
