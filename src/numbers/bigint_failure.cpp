// Where the library's failures end when the build has no C++ exceptions
// (WebAssembly): Boost then calls these instead of throwing. The only failure
// the exact part can meet is memory that runs out, so each ends the program
// as that does, through main's new-handler.
#include <boost/config.hpp>

#ifdef BOOST_NO_EXCEPTIONS

#include <boost/assert/source_location.hpp>
#include <cstdlib>
#include <exception>
#include <new>

namespace {

[[noreturn]] void end_as_out_of_memory() {
    if (const std::new_handler handler = std::get_new_handler())
        handler();
    std::abort();
}

} // namespace

namespace boost {

void throw_exception(const std::exception&) {
    end_as_out_of_memory();
}

void throw_exception(const std::exception&, const boost::source_location&) {
    end_as_out_of_memory();
}

} // namespace boost

#endif
