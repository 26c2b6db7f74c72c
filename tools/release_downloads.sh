# The downloads of a release, each where its build leaves it, relative to the tree's top, in
# the order of SHA256SUMS (a glob's order would be the locale's). Sourced by build.sh, which
# copies them into build/release/, and by tests/release/release_test.sh, which expects each
# there and nothing else: a target released adds its file here, once. A function and not a
# list of names, since every name carries the version.
#   source tools/release_downloads.sh; release_downloads 0.9.0
release_downloads() {  # VERSION
  printf '%s\n' "build/flonk_$1_amd64.deb" "build/flonk_$1_arm64.deb" \
    "build-linux/flonk-$1-linux-x86_64.tar.gz" "build-linux-arm64/flonk-$1-linux-arm64.tar.gz" \
    "build-windows/flonk-$1-windows-x64.zip" \
    "build-web/flonk-$1-web.zip" "build-web/flonk-$1.html"
}
