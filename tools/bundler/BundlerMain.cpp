// The bundler program, run by the build:
//   plindor_bundler --root DIR --plan FILE --out DIR --cache DIR [--names FILE] [--platform NAME]
#include "Bundler.h"

#include <iostream>
#include <string>

// Reads option pairs into BundlerOptions, runs the bundler once and turns the outcome into an exit
// code: 0 for success, 1 for a failed run, 2 for a bad command line. Faults go to stderr, and a
// run that changed no bundle prints nothing.
int main(int argc, char** argv)
{
    Bundler::BundlerOptions options;
    // Steps over name and value together and stops before a name left without a value; a repeated
    // option overwrites the earlier value.
    for (int i = 1; i + 1 < argc; i += 2)
    {
        const std::string name = argv[i];
        const std::string value = argv[i + 1];
        if (name == "--root")
            options.root = value;
        else if (name == "--plan")
            options.plan = value;
        else if (name == "--out")
            options.outFolder = value;
        else if (name == "--cache")
            options.cacheFolder = value;
        else if (name == "--names")
            options.namesHeader = value;
        else if (name == "--platform")
            options.platform = value;
        else
        {
            std::cerr << "plindor_bundler: unknown option " << name << "\n";
            return 2;
        }
    }
    // argc counts the program name, so complete pairs make it odd. "--root a --plan" gives 4: the
    // loop leaves "--plan" unread and this test rejects it. The names header and platform may be
    // left out.
    if (argc % 2 == 0 || options.root.empty() || options.plan.empty() || options.outFolder.empty() ||
        options.cacheFolder.empty())
    {
        std::cerr << "usage: plindor_bundler --root DIR --plan FILE --out DIR --cache DIR [--names FILE] "
                     "[--platform NAME]\n";
        return 2;
    }
    std::string error;
    const auto report = Bundler::RunBundler(options, &error);
    if (!report)
    {
        std::cerr << "plindor_bundler: " << error << "\n";
        return 1;
    }
    if (report->bundlesWritten > 0 || report->bundlesRemoved > 0)
    {
        std::cout << "bundles: " << report->bundlesWritten << " written, " << report->bundlesKept
                  << " unchanged, " << report->bundlesRemoved << " removed, " << report->sourcesBaked
                  << " sources baked, " << report->filesReferenced << " files stored by reference\n";
    }
    return 0;
}
