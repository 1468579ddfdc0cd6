#pragma once

#include "engine/graphics/resource_list.hpp"
#include "engine/platform/stop_request.hpp"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

// A cache of loaded resources of one kind, shared by every drawable that shows them. A key is
// a file path (loaded on first request) or a logical name from a resource list. Each resource
// counts its users; the last Release deletes it, ReleaseAll deletes everything at once.
namespace Karst::Interface {

template <typename T> class ResourceManager;

template <typename T> class ResourceManager<T*> {
public:
    ResourceManager() = default;
    virtual ~ResourceManager() = default;
    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;

    /// The resource under key, one more user counted; a key not cached is loaded as a file path
    /// and kept even when the file failed to load. The cache keeps ownership.
    virtual T* Acquire(const std::string& key) {
        if (T* cached = Find(key)) {
            ++cached->useCount;
            return cached;
        }
        return Insert(key, CreateResource(key));
    }

    /// Acquire for each key in order. The keys not cached yet are loaded together first, as a
    /// list's files are: a flip-book met for the first time costs one batch, not a file each.
    std::vector<T*> AcquireEach(const std::vector<std::string>& keys) {
        std::vector<ResourceListEntry> entries;
        entries.reserve(keys.size());
        for (const std::string& key : keys) {
            entries.push_back({key, key});
        }
        // Entered without a user: the Acquire below counts each key's users as it would alone.
        // Keys left unmade by a stop request are loaded there one by one.
        LoadMissing(std::move(entries), 0);
        std::vector<T*> acquired;
        acquired.reserve(keys.size());
        for (const std::string& key : keys) {
            acquired.push_back(Acquire(key));
        }
        return acquired;
    }

    /// Loads every row of a resource list under its logical name with one user that no drawable
    /// owns, so it stays until ReleaseAll. A name already cached keeps its resource. Stops early
    /// when the game was asked to stop: a quit must not wait for a whole stage's pictures.
    virtual void LoadList(const std::string& csvPath) { LoadMissing(ReadResourceList(csvPath), 1); }

    /// Deletes every resource whatever its count; drawables still holding one must not draw again.
    virtual void ReleaseAll() { cache.clear(); }

    /// One user fewer; the resource is deleted when none is left. False when key is not cached.
    virtual bool Release(const std::string& key) {
        const auto found = cache.find(key);
        if (found == cache.end()) {
            return false;
        }
        if (--found->second->useCount <= 0) {
            cache.erase(found);
        }
        return true;
    }

    /// The resource under key without counting a user, or null.
    T* Find(const std::string& key) const {
        const auto found = cache.find(key);
        return found == cache.end() ? nullptr : found->second.get();
    }

    /// Every cached resource by key, in byte order of the keys.
    const std::map<std::string, std::unique_ptr<T>>& Cache() const { return cache; }

protected:
    /// Loads the file at path; a file that fails still gives a resource, an empty one.
    virtual std::unique_ptr<T> CreateResource(const std::string& path) = 0;
    /// Loads the files of a list, one resource per path in the same order, fewer when the game
    /// was asked to stop meanwhile; a kind whose files can be read on several threads loads them so.
    virtual std::vector<std::unique_ptr<T>> CreateResources(const std::vector<std::string>& paths) {
        std::vector<std::unique_ptr<T>> made;
        for (const std::string& path : paths) {
            if (Platform::StopRequested()) {
                break;
            }
            made.push_back(CreateResource(path));
        }
        return made;
    }

private:
    /// Loads in one batch the entries whose key is not cached, a key named twice from its first
    /// entry, and enters each made with the given number of users. Checked before loading: a
    /// second copy would only be made to be thrown away.
    void LoadMissing(std::vector<ResourceListEntry> entries, int users) {
        std::vector<ResourceListEntry> missing;
        for (ResourceListEntry& entry : entries) {
            const auto sameKey = [&entry](const ResourceListEntry& e) { return e.key == entry.key; };
            const bool namedBefore = std::any_of(missing.begin(), missing.end(), sameKey);
            if (Find(entry.key) == nullptr && !namedBefore) {
                missing.push_back(std::move(entry));
            }
        }
        std::vector<std::string> paths;
        paths.reserve(missing.size());
        for (const ResourceListEntry& entry : missing) {
            paths.push_back(entry.path);
        }
        std::vector<std::unique_ptr<T>> made = CreateResources(paths);
        for (std::size_t i = 0; i < made.size(); ++i) {
            Insert(missing[i].key, std::move(made[i]))->useCount = users;
        }
    }

    T* Insert(const std::string& key, std::unique_ptr<T> resource) {
        T* inserted = resource.get();
        inserted->useCount = 1;
        cache[key] = std::move(resource);
        return inserted;
    }

    std::map<std::string, std::unique_ptr<T>> cache;
};

} // namespace Karst::Interface
