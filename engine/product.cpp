#include "engine/product.h"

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
    // Reading must stop exactly at the end of the text, so "36526x" is refused although from_chars
    // takes 36526 from it; a number beyond 32 bits sets the error.
    auto [end, error] = std::from_chars(date.data(), date.data() + date.size(), p.ReleaseDate);
    if (date.empty() || error != std::errc() || end != date.data() + date.size())
        throw base::EDamagedPackage("The release date \"" + date + "\" of the package is not a day number.");
    if (!p.Publisher.empty()) p.ProductTitle = p.Publisher + " ";
    p.ProductTitle += p.ProductName;
    if (!p.ProductVersion.empty()) p.ProductTitle += " " + p.ProductVersion;
    return p;
}

// Days since 1 March of year 0 of the proleptic Gregorian calendar, counted in
// 400-year eras (the usual civil-from-days computation).
CivilDate CivilDateOf(int32_t dayNumber) {
    // 30 December 1899 is day 693899 after 1 March of year 0.
    int64_t days = static_cast<int64_t>(dayNumber) + 693899;
    int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    int64_t dayOfEra = days - era * 146097;
    int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    int64_t monthIndex = (5 * dayOfYear + 2) / 153;  // 0 = March
    CivilDate d;
    d.Day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    d.Month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    d.Year = static_cast<int>(yearOfEra + era * 400 + (d.Month <= 2 ? 1 : 0));
    return d;
}

}  // namespace engine
