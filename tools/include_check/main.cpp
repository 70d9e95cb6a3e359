#include <exception>
#include <filesystem>
#include <iostream>

#include "tools/include_check/layer_rules.h"

// include_check ROOT [RULES]: checks the includes of the tree at ROOT against the order
// in RULES (default ROOT/layers.txt). Exit 0 when in order, 1 with the findings, 2 when
// the rules cannot be read.
int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::cerr << "usage: include_check ROOT [RULES]\n";
    return 2;
  }
  const std::filesystem::path root = argv[1];
  const std::filesystem::path rulesFile = argc == 3 ? argv[2] : root / "layers.txt";
  try {
    const auto rules = tools::include_check::LayerRules::Load(rulesFile);
    const auto findings = tools::include_check::CheckTree(root, rules);
    for (const auto& finding : findings) std::cerr << finding << '\n';
    if (!findings.empty()) return 1;
    std::cout << "includes keep the order of " << rulesFile.string() << '\n';
    return 0;
  } catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 2;
  }
}
