#version 330

// Snow flakes: every vertex carries its flake's centre and is pushed out to
// one corner of a camera-facing quad (texture coordinate 0: the corner's
// angle and the flake's size). Flakes inside the obstacle box (a roof, a
// porch) and below the snow area are hidden; flakes grow with distance
// between the near and far sizes when those are set.
uniform mat4 viewMatrix;
uniform mat4 projMatrix;
uniform vec3 cameraPosition;
uniform vec4 snowColor;
uniform vec2 sceneSize;    // side, height of the scene
uniform vec3 obstacleMin;
uniform vec3 obstacleMax;
uniform vec4 snowAreaSize; // width, depth, top level, bottom level
uniform vec2 particleSize; // size factor near, far

in vec4 vertex;
in vec4 colour;
in vec2 uv0;
in vec2 uv1;

out vec2 atlasCoord;
out vec2 lightCoord;
out vec4 flakeColour;

void main()
{
    vec3 centre = vertex.xyz;
    float distanceShare = clamp(length(centre - cameraPosition) / max(sceneSize.x, 1.0), 0.0, 1.0);
    float size = uv0.y * max(1.0, mix(particleSize.x, particleSize.y, distanceShare));
    vec4 eye = viewMatrix * vec4(centre, 1.0);
    eye.xy += vec2(cos(uv0.x), sin(uv0.x)) * size * 0.70710678;
    gl_Position = projMatrix * eye;

    bool sheltered = all(greaterThan(centre, obstacleMin)) && all(lessThan(centre, obstacleMax));
    float visible = (sheltered || centre.z < snowAreaSize.w) ? 0.0 : 1.0;
    flakeColour = vec4(vec3(0.8) + snowColor.rgb, colour.a * visible);
    atlasCoord = uv1;
    lightCoord = centre.xy / max(snowAreaSize.x, 1.0) + 0.5;
}
