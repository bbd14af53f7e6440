#include "engine/core/product.h"

#include <charconv>

#include "base/errors.h"

namespace engine {

ProductIdentity ProductIdentityOf(const package::HeaderFieldValues& fields) {
    ProductIdentity p;
    p.Publisher = fields.Publisher;
    p.PublisherContact = fields.PublisherUrl.empty() ? p.Publisher : p.Publisher + " (" + fields.PublisherUrl + ")";
    p.ProductName = fields.ProductName;
    p.ProductVersion = fields.ProductVersion;
    p.PublisherUrl = fields.PublisherUrl;
    p.ProductUrl = fields.ProductUrl;
    const std::string& date = fields.ReleaseDate;
    auto [end, error] = std::from_chars(date.data(), date.data() + date.size(), p.ReleaseDate);
    if (date.empty() || error != std::errc() || end != date.data() + date.size())
        throw base::EDamagedPackage("The release date \"" + date + "\" of the package is not a day number.");
    if (!p.Publisher.empty()) p.ProductTitle = p.Publisher + " ";
    p.ProductTitle += p.ProductName;
    if (!p.ProductVersion.empty()) p.ProductTitle += " " + p.ProductVersion;
    return p;
}

}  // namespace engine
