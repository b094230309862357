#include "engine/services/LocalStoreService.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/storage/Settings.h"

namespace engine {
namespace {

constexpr const char* Tag = "[LocalStoreService] ";
constexpr const char* SubscriptionStates[] = {"Auto", "Active", "Inactive", "Unsupported", "Error"};

bool IsSubscriptionStateName(std::string_view name) {
    return std::find(std::begin(SubscriptionStates), std::end(SubscriptionStates), name) != std::end(SubscriptionStates);
}

std::string Trimmed(std::string_view text) {
    size_t a = 0, b = text.size();
    while (a < b && std::isspace(static_cast<unsigned char>(text[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(text[b - 1]))) --b;
    return std::string(text.substr(a, b - a));
}

}  // namespace

LocalStoreService::LocalStoreService(std::filesystem::path dataDirectory) : store_(std::move(dataDirectory)) {
    LoadSettings(settings_, "LocalStoreSettings");
    if (!IsOutcome(settings_.DefaultOutcome)) {
        Log::Warning(std::string(Tag) + "DefaultOutcome \"" + settings_.DefaultOutcome +
                     "\" is not success, cancel or fail:MESSAGE; using success");
        settings_.DefaultOutcome = "success";
    }
    LoadState();
}

LocalStoreService::LocalStoreService(std::filesystem::path dataDirectory, LocalStoreSettings settings)
    : store_(std::move(dataDirectory)), settings_(std::move(settings)) {
    if (!IsOutcome(settings_.DefaultOutcome)) settings_.DefaultOutcome = "success";
    LoadState();
}

bool LocalStoreService::IsOutcome(std::string_view outcome) {
    return outcome == "success" || outcome == "cancel" || (outcome.substr(0, 5) == "fail:" && outcome.size() > 5);
}

void LocalStoreService::LoadState() {
    // A missing file starts empty; an unreadable one is moved aside by the store with its log line.
    SaveStore::LoadResult result = store_.LoadRecord(StateFileName, state_);
    if (result.status == SaveStore::Status::Unreadable) state_ = LocalStoreState{};
    Settle();
}

void LocalStoreService::Settle() {
    if (!IsSubscriptionStateName(state_.Subscription)) {
        Log::Warning(std::string(Tag) + StateFileName + ": Subscription \"" + state_.Subscription +
                     "\" is none of Auto, Active, Inactive, Unsupported, Error; using Auto");
        state_.Subscription = "Auto";
    }
    std::erase_if(state_.Next, [](const std::string& outcome) {
        if (IsOutcome(outcome)) return false;
        Log::Warning(std::string(Tag) + StateFileName + ": Next holds the unknown outcome \"" + outcome + "\"; dropped");
        return true;
    });
    std::vector<std::string> owned;
    for (const std::string& id : state_.Owned) {
        if (std::find(owned.begin(), owned.end(), id) != owned.end()) continue;
        if (initialized_) {
            const Product* product = Find(id);
            if (!product) {
                Log::Warning(std::string(Tag) + StateFileName + ": Owned names no product \"" + id + "\"; dropped");
                continue;
            }
            if (product->type == ProductType::Consumable) {
                Log::Warning(std::string(Tag) + StateFileName + ": Owned names the consumable \"" + id +
                             "\", which nobody keeps; dropped");
                continue;
            }
        }
        owned.push_back(id);
    }
    state_.Owned = std::move(owned);
}

void LocalStoreService::WriteState() {
    if (!store_.SaveRecord(StateFileName, state_))
        Log::Warning(std::string(Tag) + "cannot write " + StateFileName + "; the answer stands for this run only");
}

const Product* LocalStoreService::Find(const std::string& id) const {
    for (const Product& p : products_)
        if (p.id == id) return &p;
    return nullptr;
}

std::string LocalStoreService::TakeOutcome() {
    if (state_.Next.empty()) return settings_.DefaultOutcome;
    std::string outcome = state_.Next.front();
    state_.Next.erase(state_.Next.begin());
    return outcome;
}

void LocalStoreService::Initialize(std::vector<ProductDefinition> definitions,
                                   std::function<void(BillingResult, const std::vector<Product>&)> onDone) {
    Deliver(Delivery::NextDrain, [this, definitions = std::move(definitions), onDone = std::move(onDone),
                                  alive = lifetime_.Watch()] {
        if (alive.expired()) return;
        products_.clear();
        int unpriced = 0;
        for (const ProductDefinition& d : definitions) {
            if (Find(d.id)) continue;
            Product p;
            p.id = d.id;
            p.storeId = d.id;
            p.name = d.id;
            p.type = d.type;
            auto price = settings_.Prices.find(d.id);
            p.priceLoaded = price != settings_.Prices.end() && !price->second.empty();
            if (p.priceLoaded) p.localizedPrice = price->second;
            unpriced += !p.priceLoaded;
            products_.push_back(std::move(p));
        }
        initialized_ = true;
        Settle();
        for (Product& p : products_)
            p.owned = std::find(state_.Owned.begin(), state_.Owned.end(), p.id) != state_.Owned.end();
        WriteState();
        Log::Info(std::string(Tag) + "sandbox store ready with " + std::to_string(products_.size()) + " products" +
                  (unpriced ? ", " + std::to_string(unpriced) + " of them without a price (price not loaded)" : ""));
        if (onDone) onDone(BillingResult{BillingStatus::Success, ""}, products_);
    });
}

void LocalStoreService::Buy(const std::string& productId, std::function<void(BillingResult, const Product&)> onDone) {
    ++pendingPurchases_;
    Deliver(Delivery::NextDrain, [this, productId, onDone = std::move(onDone), alive = lifetime_.Watch()] {
        if (alive.expired()) return;
        --pendingPurchases_;
        Product record;
        record.id = productId;
        BillingResult result;
        if (!initialized_) {
            result = {BillingStatus::NotInitialized, "Store not initialized."};
        } else if (const Product* product = Find(productId); !product) {
            result = {BillingStatus::Failed, "Product not found: " + productId};
        } else {
            record = *product;
            const std::string outcome = TakeOutcome();
            if (outcome == "success") {
                result = {BillingStatus::Success, ""};
                // A paid purchase is final once answered: what is kept joins the owned list now.
                if (product->type != ProductType::Consumable &&
                    std::find(state_.Owned.begin(), state_.Owned.end(), productId) == state_.Owned.end())
                    state_.Owned.push_back(productId);
                for (Product& p : products_)
                    if (p.id == productId && p.type != ProductType::Consumable) p.owned = true;
                record.owned = product->type != ProductType::Consumable;
            } else if (outcome == "cancel") {
                result = {BillingStatus::Canceled, "UserCancelled"};
            } else {
                result = {BillingStatus::Failed, outcome.substr(5)};
            }
            Log::Info(std::string(Tag) + "purchase of " + productId + ": " + outcome);
        }
        WriteState();
        if (onDone) onDone(result, record);
    });
}

void LocalStoreService::Restore(std::function<void(BillingResult, const Product&)> onProduct,
                                std::function<void(BillingResult)> onDone) {
    Deliver(Delivery::NextDrain, [this, onProduct = std::move(onProduct), onDone = std::move(onDone),
                                  alive = lifetime_.Watch()] {
        if (alive.expired()) return;
        WriteState();
        if (!initialized_) {
            BillingResult failure{BillingStatus::NotInitialized, "Store not initialized."};
            if (onProduct) onProduct(failure, Product{});
            if (onDone) onDone(failure);
            return;
        }
        if (!state_.RestoreError.empty()) {
            BillingResult failure{BillingStatus::Failed, state_.RestoreError};
            Log::Info(std::string(Tag) + "restore fails: " + state_.RestoreError);
            if (onProduct) onProduct(failure, Product{});
            if (onDone) onDone(failure);
            return;
        }
        // Copied first: a callback may buy or restore again.
        std::vector<Product> owned;
        for (const std::string& id : state_.Owned)
            if (const Product* p = Find(id)) owned.push_back(*p);
        Log::Info(std::string(Tag) + "restore reports " + std::to_string(owned.size()) + " owned products");
        if (onProduct)
            for (const Product& p : owned) onProduct(BillingResult{BillingStatus::Success, ""}, p);
        if (onDone) onDone(BillingResult{BillingStatus::Success, ""});
    });
}

SubscriptionInfo LocalStoreService::SubscriptionState(const std::string& productId) const {
    SubscriptionInfo info;
    const Product* product = initialized_ ? Find(productId) : nullptr;
    if (!product) {
        info.state = SubscriptionInfo::State::Failed;
        info.error = initialized_ ? "Product not found: " + productId : "Store not initialized.";
        return info;
    }
    if (product->type != ProductType::Subscription) return info;  // unsupported
    const bool owned = std::find(state_.Owned.begin(), state_.Owned.end(), productId) != state_.Owned.end();
    info.hasReceipt = owned;
    const std::string& s = state_.Subscription;
    if (s == "Auto") {
        info.state = owned ? SubscriptionInfo::State::Subscribed : SubscriptionInfo::State::NotSubscribed;
    } else if (s == "Active") {
        info.state = SubscriptionInfo::State::Subscribed;
    } else if (s == "Inactive") {
        info.state = SubscriptionInfo::State::NotSubscribed;
        info.expired = owned;
    } else if (s == "Unsupported") {
        info.state = SubscriptionInfo::State::Unsupported;
    } else {
        info.state = SubscriptionInfo::State::Failed;
        info.error = "The sandbox store has no subscription data.";
    }
    return info;
}

bool LocalStoreService::ParseScript(std::string_view words, LocalStoreScript& script, std::string& why) {
    const std::string line = Trimmed(words);
    const size_t space = line.find_first_of(" \t");
    const std::string verb = line.substr(0, space);
    const std::string rest = space == std::string::npos ? "" : Trimmed(std::string_view(line).substr(space));
    if (verb == "next") {
        script.kind = LocalStoreScript::Kind::Next;
        if (rest == "success" || rest == "cancel") {
            script.value = rest;
            return true;
        }
        if (rest.substr(0, 4) == "fail" && (rest.size() == 4 || std::isspace(static_cast<unsigned char>(rest[4])))) {
            const std::string message = Trimmed(std::string_view(rest).substr(4));
            if (message.empty()) {
                why = "next fail needs the failure's text";
                return false;
            }
            script.value = "fail:" + message;
            return true;
        }
        why = "next needs success, cancel or fail TEXT";
        return false;
    }
    if (verb == "subscription") {
        script.kind = LocalStoreScript::Kind::Subscription;
        for (const char* name : SubscriptionStates) {
            std::string lower(name);
            std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
            if (rest == lower) {
                script.value = name;
                return true;
            }
        }
        why = "subscription needs auto, active, inactive, unsupported or error";
        return false;
    }
    if (verb == "country") {
        script.kind = LocalStoreScript::Kind::Country;
        if (rest == "none") {
            script.value.clear();
            return true;
        }
        const bool letters = !rest.empty() && std::all_of(rest.begin(), rest.end(), [](unsigned char c) {
            return std::isalpha(c) != 0;
        });
        if (!letters || rest.size() < 2 || rest.size() > 3) {
            why = "country needs a code of two or three letters, or none";
            return false;
        }
        script.value = rest;
        std::transform(script.value.begin(), script.value.end(), script.value.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        return true;
    }
    why = "needs next, subscription or country";
    return false;
}

void LocalStoreService::ApplyScript(const LocalStoreScript& script) {
    switch (script.kind) {
        case LocalStoreScript::Kind::Next: state_.Next.push_back(script.value); break;
        case LocalStoreScript::Kind::Subscription: state_.Subscription = script.value; break;
        case LocalStoreScript::Kind::Country: state_.Country = script.value; break;
    }
    WriteState();
}

}  // namespace engine
