// The components page on real windows (run under Wine): a package of 255
// components and 65,535 files. Measures the short form's first showing,
// entering the full form, building and expanding its detail view (every
// node), collapsing it, expanding it again, and the short tree built again
// (as Back does); each figure includes the repaint that follows.
//
//   wine components_view_bench.exe
//
// Figures only: nothing here passes or fails.
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "package/entries.h"
#include "package/writer/writer.h"
#include "platform/win32/win32_host.h"
#include "ui/ui.h"
#include "ui/win32/win32_ui.h"
#include "wizard/components_page.h"

namespace {

constexpr int ComponentCount = 255;
constexpr int FilesPerComponent = 257;  // 255 x 257 = 65,535
constexpr int FilesPerFolder = 16;

// Sixteen subfolders of sixteen files below each component's top folder,
// and its last file in the top folder itself.
std::vector<package::TComponent> MakeComponents(package::FileTable& files) {
    std::vector<package::TComponent> components(ComponentCount);
    for (int c = 0; c < ComponentCount; ++c) {
        package::TComponent& component = components[size_t(c)];
        component.Name = "Component " + std::to_string(c + 1);
        component.Description = "The files of component " + std::to_string(c + 1) + ".";
        component.Visible = true;
        component.Selected = c % 2 == 0;
        auto top = std::make_unique<package::TComponentFolder>();
        top->RawName = "%APPFOLDER%\\Part" + std::to_string(c + 1);
        int first = c * FilesPerComponent;
        for (int f = 0; f + FilesPerFolder <= FilesPerComponent; f += FilesPerFolder) {
            auto folder = std::make_unique<package::TComponentFolder>();
            folder->RawName = "Folder" + std::to_string(f / FilesPerFolder + 1);
            std::vector<package::Entry> entries;
            for (int k = 0; k < FilesPerFolder; ++k) entries.push_back(package::FileEntry{0, uint16_t(first + f + k)});
            folder->Entries = package::EncodeEntries(entries);
            top->Children.emplace_back(folder->RawName, std::move(folder));
        }
        top->Entries = package::EncodeEntries({package::FileEntry{0, uint16_t(first + FilesPerComponent - 1)}});
        component.Folders->Children.emplace_back("C:\\Program Files\\Bench\\Part" + std::to_string(c + 1),
                                                 std::move(top));
    }
    for (int n = 0; n < ComponentCount * FilesPerComponent; ++n) {
        files.FileNames.push_back("file" + std::to_string(n + 1) + ".dat");
        files.FileSizes.push_back(1000 + n % 5000);
    }
    return components;
}

double Seconds(ui::Application& app, const std::function<void()>& work) {
    auto start = std::chrono::steady_clock::now();
    work();
    app.ProcessPaintMessages();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main() {
    platform::win32::Win32Host host;
    ui::Application app(ui::win32::MakeBackend());
    wizard::MainWindow window(app);
    package::FileTable files;
    std::vector<package::TComponent> components = MakeComponents(files);
    std::vector<std::string> texts = package::writer::DefaultTexts();
    wizard::ComponentsPage page(
        window, {components, files, texts, [] { return std::string("C:\\Program Files"); }, host.host().Files, '.'});
    window.Show();
    app.ProcessPaintMessages();

    double shortForm = Seconds(app, [&] {
        page.UpdateComponentStates();
        page.FillComponentTree(true);
        page.BtnComponentsClick();
    });
    // The insertion alone, on a tree that is then built again.
    double insert = Seconds(app, [&] {
        page.FillComponentTree(false);
        window.TreeComponents.BeginUpdate();
        page.AddDetailNodes();
        window.TreeComponents.EndUpdate();
    });
    double fullForm = Seconds(app, [&] { page.ShowFullForm(nullptr); });
    double build = Seconds(app, [&] { window.CheckComponentsDetail.SetChecked(true); });
    double collapse = Seconds(app, [&] { window.CheckComponentsDetail.SetChecked(false); });
    double expand = Seconds(app, [&] { window.CheckComponentsDetail.SetChecked(true); });
    double toggle = Seconds(app, [&] {
        window.TreeComponents.SetSelected(window.TreeComponents.GetFirstNode());
        ui::Key space = ui::vkSpace;
        window.TreeComponents.KeyDown(space, 0);
    });
    // What Back does to the tree: the short form again, every detail node deleted.
    double back = Seconds(app, [&] { page.FillComponentTree(true); });

    std::printf("%d components, %zu files, total size %lld bytes\n", ComponentCount, files.FileNames.size(),
                static_cast<long long>(page.TotalSize()));
    std::printf("short form, first showing:           %8.3f s\n", shortForm);
    std::printf("full form, entered:                  %8.3f s\n", fullForm);
    std::printf("detail nodes inserted, collapsed:    %8.3f s\n", insert);
    std::printf("detail view, built and expanded:     %8.3f s\n", build);
    std::printf("detail view, collapsed:              %8.3f s\n", collapse);
    std::printf("detail view, expanded again:         %8.3f s\n", expand);
    std::printf("one component toggled (size line):   %8.3f s\n", toggle);
    std::printf("short tree again (detail deleted):   %8.3f s\n", back);
    return 0;
}
