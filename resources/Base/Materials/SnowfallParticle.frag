#version 330

// A flake of the atlas, tinted by the snow colour and, when the scene gives
// one, by its colour texture laid over the snow area.
uniform sampler2D diffuseMap;
uniform sampler2D lightMap;

in vec2 atlasCoord;
in vec2 lightCoord;
in vec4 flakeColour;

out vec4 fragColour;

void main()
{
    vec4 flake = texture(diffuseMap, atlasCoord);
    vec3 light = texture(lightMap, lightCoord).rgb;
    // An unset colour texture reads black: no tint then.
    vec3 tint = any(greaterThan(light, vec3(0.0))) ? light : vec3(1.0);
    fragColour = vec4(flake.rgb * flakeColour.rgb * tint, flake.a * flakeColour.a);
}
