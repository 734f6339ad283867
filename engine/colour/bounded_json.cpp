#include "engine/colour/bounded_json.h"

#include <cfloat>
#include <cmath>

namespace tolv {

namespace {

// The library's own parse context, except that it never throws: a number beyond the double
// range (which the library would refuse with an exception) is kept as the largest finite value
// of its sign, and nesting is bounded so that no text can exhaust the stack.
class CBoundedJsonContext {
public:
    CBoundedJsonContext(picojson::value* out, size_t depth) : out_(out), depth_(depth) {}
    CBoundedJsonContext(const CBoundedJsonContext&) = delete;
    CBoundedJsonContext& operator=(const CBoundedJsonContext&) = delete;

    bool set_null()
    {
        *out_ = picojson::value();
        return true;
    }
    bool set_bool(bool b)
    {
        *out_ = picojson::value(b);
        return true;
    }
    bool set_number(double f)
    {
        if (std::isnan(f))
            f = 0.0;
        else if (std::isinf(f))
            f = f > 0 ? DBL_MAX : -DBL_MAX;
        *out_ = picojson::value(f);
        return true;
    }
    template <typename Iter>
    bool parse_string(picojson::input<Iter>& in)
    {
        *out_ = picojson::value(picojson::string_type, false);
        return picojson::_parse_string(out_->get<std::string>(), in);
    }
    bool parse_array_start()
    {
        if (depth_ == 0)
            return false;
        --depth_;
        *out_ = picojson::value(picojson::array_type, false);
        return true;
    }
    template <typename Iter>
    bool parse_array_item(picojson::input<Iter>& in, size_t)
    {
        picojson::array& a = out_->get<picojson::array>();
        a.push_back(picojson::value());
        CBoundedJsonContext child(&a.back(), depth_);
        return picojson::_parse(child, in);
    }
    bool parse_array_stop(size_t)
    {
        ++depth_;
        return true;
    }
    bool parse_object_start()
    {
        if (depth_ == 0)
            return false;
        --depth_;
        *out_ = picojson::value(picojson::object_type, false);
        return true;
    }
    template <typename Iter>
    bool parse_object_item(picojson::input<Iter>& in, const std::string& key)
    {
        picojson::object& o = out_->get<picojson::object>();
        CBoundedJsonContext child(&o[key], depth_);
        return picojson::_parse(child, in);
    }
    bool parse_object_stop()
    {
        ++depth_;
        return true;
    }

private:
    picojson::value* out_;
    size_t depth_;
};

} // namespace

bool parseBoundedJson(const std::string& text, picojson::value& out, size_t maxBytes, size_t maxDepth)
{
    if (text.size() > maxBytes)
        return false;
    CBoundedJsonContext context(&out, maxDepth);
    picojson::input<std::string::const_iterator> in(text.begin(), text.end());
    if (!picojson::_parse(context, in))
        return false;
    // Anything but white space after the value is a syntax error too.
    in.skip_ws();
    return in.getc() == -1;
}

} // namespace tolv
