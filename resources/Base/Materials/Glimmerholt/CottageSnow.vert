#version 330

// Cottage snow flakes: every vertex carries its flake's centre and is pushed
// out to one corner of a camera-facing quad (texture coordinate 0: the
// corner's angle and the flake's size). Flakes inside the no-snow box are
// hidden; near the light they take its colour.
uniform mat4 viewMatrix;
uniform mat4 projMatrix;
uniform vec3 NoSnowCornerMin;
uniform vec3 NoSnowCornerMax;
uniform vec4 LightColor;
uniform vec4 Light;
uniform float BlendDist;
uniform vec4 Color;

in vec4 vertex;
in vec4 colour;
in vec2 uv0;
in vec2 uv1;

out vec2 atlasCoord;
out vec4 flakeColour;

void main()
{
    vec3 centre = vertex.xyz;
    vec4 eye = viewMatrix * vec4(centre, 1.0);
    eye.xy += vec2(cos(uv0.x), sin(uv0.x)) * uv0.y * 0.70710678;
    gl_Position = projMatrix * eye;

    bool sheltered = all(greaterThan(centre, NoSnowCornerMin)) && all(lessThan(centre, NoSnowCornerMax));
    float lit = clamp((Light.w - distance(centre, Light.xyz)) / max(BlendDist, 0.001), 0.0, 1.0);
    vec3 tint = mix(Color.rgb, LightColor.rgb, lit);
    flakeColour = vec4(tint, sheltered ? 0.0 : colour.a);
    atlasCoord = uv1;
}
