#version 330

// A window pane: its picture lit by the light map, with the sky mirrored in
// it; the sky picture's alpha says how much the pane reflects.

uniform sampler2D diffuseMap;
uniform sampler2D lightMap;
uniform sampler2D environmentMap;
uniform float reflectFactor;

in vec2 texCoord;
in vec2 lightCoord;
in vec2 skyCoord;

out vec4 fragColour;

void main()
{
    vec4 diffuse = texture(diffuseMap, texCoord);
    vec3 lit = diffuse.rgb * texture(lightMap, lightCoord).rgb;
    vec4 sky = texture(environmentMap, skyCoord);
    float mirror = clamp(reflectFactor * sky.a, 0.0, 1.0);
    fragColour = vec4(mix(lit, sky.rgb, mirror), max(diffuse.a, mirror));
}
