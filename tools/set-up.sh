# What ./run and ./test share. They source it from the top of the project.

# All that it takes to configure the project, build the player and make its content.
packages=(
  g++ cmake ninja-build pkg-config
  libsdl2-dev libx11-dev libxext-dev libcairo2-dev libfreetype-dev librsvg2-dev libmpg123-dev libtheora-dev
  libyaml-cpp-dev nlohmann-json3-dev libgtest-dev libgmock-dev
  fonts-sil-andika python3-venv sox lame
  tuxpaint-stamps-default # whose animals' calls the course takes in
)
# Node.js is often installed by other means than Debian's.
command -v npm >/dev/null || packages+=(nodejs npm ca-certificates)

# Installs those of the named Debian packages that are missing. If none is, it needs no network.
install_missing() {
  local installed package missing=() as_root=()
  installed=$(dpkg-query --show --showformat='${db:Status-Status} ${Package}\n')
  for package in "$@"; do
    grep -qxF "installed $package" <<<"$installed" || missing+=("$package")
  done
  ((${#missing[@]} > 0)) || return 0

  echo "Installing ${missing[*]}"
  ((EUID == 0)) || as_root=(sudo)
  "${as_root[@]}" apt-get update
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install --yes --no-install-recommends "${missing[@]}"
}

# install_voice FOLDER puts the voice engine into a virtual environment in the build folder, and
# makes it again whenever tools/content/voice-requirements.txt changes. The voices themselves come
# from the model hub, into its usual cache, when the content build first needs them.
install_voice() {
  local environment=$1/voice wanted=tools/content/voice-requirements.txt
  cmp -s "$wanted" "$environment/requirements.txt" && return 0
  echo "Installing the voice engine"
  rm -rf "$environment"
  mkdir -p "$1"
  /usr/bin/python3 -m venv "$environment"
  "$environment/bin/pip" install --quiet --requirement "$wanted"
  cp "$wanted" "$environment/requirements.txt"
}

# build FOLDER PRESET [TARGET...] builds the targets, or everything.
build() {
  local folder=$1 preset=$2
  shift 2
  [[ -f $folder/build.ninja ]] || cmake --preset "$preset"
  cmake --build --preset "$preset" --target "${@:-all}"
}
