#!/usr/bin/env bash
# Resolves mapdecode from the release's Maven repository as a user's build
# would, with Debian's Maven, offline: a project that depends on
# GROUP:mapdecode:VERSION, a settings file whose repositories are the release
# repository (checksums required: a missing or wrong one fails) and Debian's
# /usr/share/maven-repo (for Maven's own plugin, which carries no checksums),
# and a new local repository. Then runs JAR_ONLY_TEST on the class path Maven
# resolved: the jar loads its library and decodes.
#
#   resolve_test.sh REPOSITORY GROUP VERSION JAR_ONLY_TEST BUILT_LIBRARY WORK
#
# MVN and JAVA name the programs (default: mvn and java on PATH).
set -u
export LC_ALL=C
repo=$(realpath "$1")
group=$2
version=$3
jar_only_test=$4
built=$5
work=$6
mvn=${MVN:-mvn}
java=${JAVA:-java}
# The dependency plugin's version that Debian's repository holds.
plugins=/usr/share/maven-repo/org/apache/maven/plugins/maven-dependency-plugin
plugin_version=$(ls "$plugins" 2>/dev/null | grep -E '^[0-9]+\.' | sort -V | tail -n 1)
plugin=org.apache.maven.plugins:maven-dependency-plugin:$plugin_version

if ! command -v "$mvn" >/dev/null 2>&1 || [[ -z $plugin_version ]]; then
  echo "FAIL: Maven ($mvn) or its dependency plugin is not installed (scripts/install dist installs them)"
  exit 1
fi
rm -rf "$work"
mkdir -p "$work/local" "$work/tmp"

cat >"$work/settings.xml" <<XML
<settings>
  <localRepository>$work/local</localRepository>
  <offline>true</offline>
  <profiles>
    <profile>
      <id>release</id>
      <repositories>
        <repository>
          <id>mapdecode-release</id>
          <url>file://$repo</url>
          <releases><checksumPolicy>fail</checksumPolicy></releases>
          <snapshots><enabled>false</enabled></snapshots>
        </repository>
        <repository>
          <id>central</id>
          <url>file:///usr/share/maven-repo</url>
          <releases><checksumPolicy>ignore</checksumPolicy></releases>
        </repository>
      </repositories>
      <pluginRepositories>
        <pluginRepository>
          <id>central</id>
          <url>file:///usr/share/maven-repo</url>
          <releases><checksumPolicy>ignore</checksumPolicy></releases>
        </pluginRepository>
      </pluginRepositories>
    </profile>
  </profiles>
  <activeProfiles><activeProfile>release</activeProfile></activeProfiles>
</settings>
XML

cat >"$work/pom.xml" <<XML
<project xmlns="http://maven.apache.org/POM/4.0.0">
  <modelVersion>4.0.0</modelVersion>
  <groupId>test</groupId>
  <artifactId>mapdecode-user</artifactId>
  <version>1</version>
  <packaging>pom</packaging>
  <dependencies>
    <dependency>
      <groupId>$group</groupId>
      <artifactId>mapdecode</artifactId>
      <version>$version</version>
    </dependency>
  </dependencies>
</project>
XML

# Offline, with file repositories still read (they are local files).
(cd "$work" && "$mvn" -B -o -s settings.xml -Daether.offline.protocols=file -Djava.io.tmpdir="$work/tmp" \
  "$plugin:build-classpath" -Dmdep.outputFile=classpath.txt) >"$work/mvn.log" 2>&1
rc=$?
failed=0
if [[ $rc -ne 0 ]]; then
  echo "FAIL: mvn exited $rc"
  tail -n 40 "$work/mvn.log"
  failed=1
fi
if grep -iE "checksum|integrity" "$work/mvn.log"; then
  echo "FAIL: Maven warned about checksums (above)"
  failed=1
fi
resolved="$work/local/${group//.//}/mapdecode/$version/mapdecode-$version.jar"
classpath=$(cat "$work/classpath.txt" 2>/dev/null)
if [[ $classpath != "$resolved" ]]; then
  echo "FAIL: the resolved class path is '$classpath', expected '$resolved'"
  failed=1
elif ! cmp -s "$resolved" "$repo/${group//.//}/mapdecode/$version/mapdecode-$version.jar"; then
  echo "FAIL: the resolved jar differs from the repository's"
  failed=1
else
  echo "resolved: $classpath"
  if ! env LD_LIBRARY_PATH= "$java" -Djava.io.tmpdir="$work/tmp" -cp "$classpath" "$jar_only_test" \
    "$version" "$built"; then
    echo "FAIL: the decode on the resolved class path"
    failed=1
  fi
fi
if [[ $failed -eq 0 ]]; then
  echo "1 passed, 0 failed"
else
  echo "0 passed, 1 failed"
fi
exit $failed
