#pragma once
// The app's resources: data assets found by name, as a game loads them from its resources
// folder. The application adds them at start-up (they are made in code); the game loads them
// by name and kind. Main thread only.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace rt {

class Resources {
public:
    // Adds (or replaces) the asset called `name`.
    template <class T>
    void Add(std::string name, std::shared_ptr<const T> asset) {
        assets_.insert_or_assign(std::move(name),
                                 Entry{std::type_index(typeid(T)), std::move(asset)});
    }
    // The asset called `name` if it is of kind T; null when it is missing or of another kind.
    template <class T>
    std::shared_ptr<const T> Load(std::string_view name) const {
        auto it = assets_.find(name);
        if (it == assets_.end() || it->second.type != std::type_index(typeid(T))) return nullptr;
        return std::static_pointer_cast<const T>(it->second.asset);
    }

private:
    struct Entry {
        std::type_index type;
        std::shared_ptr<const void> asset;
    };
    std::map<std::string, Entry, std::less<>> assets_;
};

}  // namespace rt
