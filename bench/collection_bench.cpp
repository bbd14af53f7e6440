// Collecting the entries of the selected components, ordering FileList and
// building CurrentPaths (with the merge against the previous installation's
// files) for 4,096 to 65,535 files, the largest package the format allows.
// Entries are stored in descending file numbers, the worst order for the
// list's ordering. For contrast, the ordering by inserting each record after
// the last one with a number not above its own, which shifts the list for
// every file.
//
//   collection_bench
//
// Figures only: nothing here passes or fails.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/collection.h"
#include "engine/core/path_set.h"
#include "package/entries.h"

namespace {

constexpr size_t FilesPerFolder = 256;

double Seconds(const std::function<void()>& work) {
    auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Two components with the same n files each, the last folder first.
std::vector<package::TComponent> Components(size_t n) {
    std::vector<package::TComponent> components(2);
    for (size_t c = 0; c < components.size(); ++c) {
        components[c].Name = "Component " + std::to_string(c);
        components[c].Selected = true;
        auto top = std::make_unique<package::TComponentFolder>();
        for (size_t first = (n - 1) / FilesPerFolder * FilesPerFolder;; first -= FilesPerFolder) {
            std::vector<package::Entry> entries;
            for (size_t i = std::min(n, first + FilesPerFolder); i-- > first;)
                entries.push_back(package::FileEntry{0x00, static_cast<uint16_t>(i)});
            auto folder = std::make_unique<package::TComponentFolder>();
            folder->Entries = package::EncodeEntries(entries);
            top->Children.emplace_back("Folder " + std::to_string(first / FilesPerFolder), std::move(folder));
            if (first == 0) break;
        }
        components[c].Folders->Children.emplace_back("C:\\Program Files\\Product " + std::to_string(c), std::move(top));
    }
    return components;
}

package::FileTable Table(size_t n) {
    package::FileTable table;
    for (size_t i = 0; i < n; ++i) table.FileNames.push_back("file" + std::to_string(i) + ".dat");
    table.FileSizes.assign(n, 1);
    return table;
}

// Inserting each record after the last one whose number is not above its own.
void OrderBySortedInsertion(const std::vector<engine::FileRecord>& collected, std::vector<engine::FileRecord>& list) {
    for (const engine::FileRecord& record : collected) {
        auto at = list.end();
        while (at != list.begin() && (at - 1)->FileNumber > record.FileNumber) --at;
        list.insert(at, record);
    }
}

}  // namespace

int main() {
    std::printf("%7s %9s %10s %10s %10s %10s   %s\n", "files", "records", "collect+", "Current", "merge", "ns per",
                "sorted insertion");
    std::printf("%7s %9s %10s %10s %10s %10s   %s\n", "", "", "order (s)", "Paths (s)", "(s)", "n log2 n",
                "instead (s)");
    for (size_t n : {4096u, 16384u, 65535u}) {
        std::vector<package::TComponent> components = Components(n);
        package::FileTable table = Table(n);
        engine::CollectedEntries collected;
        double collect = Seconds([&] { collected = engine::CollectSelectedComponents(components, table); });
        engine::PathSet current;
        double paths = Seconds([&] {
            for (const engine::FileRecord& record : collected.FileList) current.Add(record.Path);
        });
        engine::PathSet old;
        for (size_t i = 0; i < n; i += 2) old.Add(collected.FileList[2 * i].Path);
        for (size_t i = 0; i < n / 2; ++i) old.Add("C:\\Old\\gone" + std::to_string(i) + ".dat");
        double merge = Seconds([&] { old.RemoveAllOf(current); });

        // The same records in collection order, for the contrast.
        engine::CollectedEntries unordered;
        for (const auto& component : components) engine::CollectEntries("", *component.Folders, table, unordered);
        std::vector<engine::FileRecord> inserted;
        double insertion = Seconds([&] { OrderBySortedInsertion(unordered.FileList, inserted); });

        double records = static_cast<double>(collected.FileList.size());
        double perUnit = (collect + paths + merge) * 1e9 / (records * std::log2(records));
        std::printf("%7zu %9zu %10.4f %10.4f %10.4f %10.1f   %.3f\n", n, collected.FileList.size(), collect, paths,
                    merge, perUnit, insertion);
        if (inserted.size() != collected.FileList.size() || old.Size() != n / 2) std::printf("  (mismatch!)\n");
    }
    return 0;
}
