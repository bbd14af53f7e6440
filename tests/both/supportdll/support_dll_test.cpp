// The support DLL's routines through the Host's loader: a shared object in the
// sandbox, a Windows DLL under Wine, including a fault inside a routine.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "supportdll/support_dll.h"
#include "tests/support/fresh_host.h"

namespace {

// Keeps the reported texts in call order, so a test can check both how many errors were shown and
// which routine each one names.
class RecordedErrors : public supportdll::RoutineErrorSink {
public:
    void ShowRoutineError(const std::string& text) override { Shown.push_back(text); }
    std::vector<std::string> Shown;
};

// The test DLL takes its answers from this environment variable, as Routine=answer entries
// separated by semicolons. It is consulted when a routine is called, so a test can change the
// answers after loading.
void SetBehaviour(const std::string& behaviour) {
#ifdef _WIN32
    _putenv_s("COBBLE_TEST_DLL", behaviour.c_str());
#else
    setenv("COBBLE_TEST_DLL", behaviour.c_str(), 1);
#endif
}

// A file that cannot be opened comes back as an empty string, which SetUp turns into a failure
// naming the path.
std::string ReadHostFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class SupportDllTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string image = ReadHostFile(TEST_SUPPORT_DLL_PATH);
        ASSERT_FALSE(image.empty()) << TEST_SUPPORT_DLL_PATH;
        dllPath = fresh->PathOf("support.dll");
        fresh->WriteFile(dllPath, image);
    }
    void TearDown() override {
        // The environment belongs to the whole process, so the answers would otherwise carry over
        // into the next test.
        SetBehaviour("");
        dll.Release();
    }

    std::unique_ptr<test_support::FreshHost> fresh = test_support::FreshHost::Create();
    RecordedErrors errors;
    // Declared after fresh and errors because it is built from both; members are destroyed in
    // reverse order, so it also goes before them.
    supportdll::SupportDll dll{fresh->host().Libraries, errors};
    std::string dllPath;

    bool LoadDll() { return dll.Load(dllPath); }
};

TEST_F(SupportDllTest, RoutinesAnswerAsTheDllSays) {
    SetBehaviour(
        "AllowInstallation=0;GetSystemFolders=%TOOLS%D:\\Tools;"
        "GetInstallFolders=%DATA%|Data folder:|*%APPFOLDER%\\Data|;GetComponentSelection=Docs:0,1");
    ASSERT_TRUE(LoadDll());
    EXPECT_FALSE(dll.AllowInstallation(0));
    EXPECT_EQ(dll.GetSystemFolders(), "%TOOLS%D:\\Tools");
    EXPECT_EQ(dll.GetInstallFolders(), "%DATA%|Data folder:|*%APPFOLDER%\\Data|");
    dll.LookUpComponentSelection();
    ASSERT_TRUE(dll.HasComponentSelection());
    // Both start opposite to the answer 0,1 (visible, selected), so the checks fail if either is
    // left unwritten.
    bool visible = true, selected = false;
    dll.GetComponentSelection("Docs", visible, selected, false);
    EXPECT_FALSE(visible);
    EXPECT_TRUE(selected);
    visible = true;
    // Other is not in the DLL's answer, so visible keeps the value it came in with.
    dll.GetComponentSelection("Other", visible, selected, true);
    EXPECT_TRUE(visible);
    EXPECT_TRUE(dll.LookUpIdentityRoutines());
    EXPECT_TRUE(errors.Shown.empty());
}

TEST_F(SupportDllTest, AFaultInsideARoutineIsReportedOnceAndTheRunGoesOn) {
    SetBehaviour("AllowInstallation=crash;GetInstallFolders=crash;ValidIdentity=crash");
    ASSERT_TRUE(LoadDll());
    // A routine that faults gives a fallback: installation is allowed, the folder list is empty
    // and the identity is not valid.
    EXPECT_TRUE(dll.AllowInstallation(0));
    EXPECT_EQ(dll.GetInstallFolders(), "");
    ASSERT_TRUE(dll.LookUpIdentityRoutines());
    char name[supportdll::SupportDll::IdentityBufferSize] = "Ann";
    EXPECT_FALSE(dll.ValidIdentity({name, nullptr, nullptr, nullptr}));
    // Three faulting calls, three reports; the assertion also guards the indexing below.
    ASSERT_EQ(errors.Shown.size(), 3u);
    // Compared as a prefix, since the address that follows varies.
    EXPECT_EQ(errors.Shown[0].rfind("An error occurred while calling the routine AllowInstallation() in the "
                                    "support DLL: \rAccess violation at address ",
                                    0),
              0u)
        << errors.Shown[0];
    EXPECT_NE(errors.Shown[2].find("ValidIdentity()"), std::string::npos);
    // The guard leaves the process able to call on.
    SetBehaviour("GetSystemFolders=%X%C:\\X");
    EXPECT_EQ(dll.GetSystemFolders(), "%X%C:\\X");
    EXPECT_EQ(errors.Shown.size(), 3u);
}

TEST_F(SupportDllTest, IdentityRoutinesWriteTheCallersBuffersOfTheAskedFields) {
    SetBehaviour("LoadIdentity=Ann|Acme|SN-1|x;ValidIdentity=0");
    ASSERT_TRUE(LoadDll());
    ASSERT_TRUE(dll.LookUpIdentityRoutines());
    char first[supportdll::SupportDll::IdentityBufferSize] = {};
    char third[supportdll::SupportDll::IdentityBufferSize] = "old";
    // Fields 2 and 4 are not asked: passed as nil.
    dll.LoadIdentity({first, nullptr, third, nullptr});
    EXPECT_STREQ(first, "Ann");
    EXPECT_STREQ(third, "SN-1");
    EXPECT_FALSE(dll.ValidIdentity({first, nullptr, third, nullptr}));
    EXPECT_TRUE(errors.Shown.empty());
}

TEST_F(SupportDllTest, ADllThatCannotBeLoadedCountsAsNone) {
    fresh->WriteFile(fresh->PathOf("broken.dll"), "not a library");
    EXPECT_FALSE(dll.Load(fresh->PathOf("broken.dll")));
    EXPECT_FALSE(dll.Load(fresh->PathOf("missing.dll")));
    EXPECT_FALSE(dll.IsLoaded());
    // With no library loaded the calls still work and fall back quietly: installation is allowed,
    // the folder text is empty, the identity routines are not found, and FinishDeployment shows no
    // error.
    EXPECT_TRUE(dll.AllowInstallation(0));
    EXPECT_EQ(dll.GetSystemFolders(), "");
    EXPECT_FALSE(dll.LookUpIdentityRoutines());
    dll.FinishDeployment("C:\\x.log");
    EXPECT_TRUE(errors.Shown.empty());
}

}  // namespace
