#include "platform/faults/faulty_host.h"

namespace platform::faults {

namespace {

// The formatting calls count and may fail; the clock and the code page's
// rules cannot fail and pass through.
class FaultyLocale : public Locale {
public:
    FaultyLocale(Locale& inner, System& texts, FaultPlan& plan) : inner_(inner), texts_(texts), plan_(plan) {}

    Result<std::string> LongDate(int32_t dayNumber) override {
        return Guarded("long date", [&] { return inner_.LongDate(dayNumber); });
    }
    Result<std::string> ShortDate(double moment) override {
        return Guarded("short date", [&] { return inner_.ShortDate(moment); });
    }
    Result<std::string> ShortTime(double moment) override {
        return Guarded("short time", [&] { return inner_.ShortTime(moment); });
    }
    Result<std::string> DecimalSeparator() override {
        return Guarded("decimal separator", [&] { return inner_.DecimalSeparator(); });
    }
    double LocalNow() override { return inner_.LocalNow(); }
    bool DoubleByteCodePage() override { return inner_.DoubleByteCodePage(); }
    bool IsLeadByte(unsigned char byte) override { return inner_.IsLeadByte(byte); }

private:
    // The plan sees what is asked for in place of a path.
    template <class Call>
    Result<std::string> Guarded(const char* what, Call call) {
        if (auto injected = Injected(plan_, texts_, CallKind::LocaleQuery, what)) return std::unexpected(*injected);
        return call();
    }

    Locale& inner_;
    System& texts_;
    FaultPlan& plan_;
};

}  // namespace

std::unique_ptr<Locale> MakeFaultyLocale(Locale& inner, System& texts, FaultPlan& plan) {
    return std::make_unique<FaultyLocale>(inner, texts, plan);
}

}  // namespace platform::faults
